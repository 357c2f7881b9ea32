/*
 * Reads and changes chromatogram rows through SQL. One column table serves both Fetch and
 * insertRow, while Update and the static calls run statements of their own. FetchPoly asks for the
 * stored data type first, makes the class that matches it, and has that object fetch its row
 * before it loads its data. Lock, Remove and RemoveUnusedTempChroms make two changes that belong
 * together, so they run inside a transaction whose End takes the first failure code. Lookups that
 * return a bare id, type or flag answer with a default instead of an error.
 */
#include <base/data/AuditorBase.h>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/ChromDB.h>
#include <model/data/ModelFields.h>
#include <model/data/ModelTable.h>

IMPLEMENT_DYNCREATE(ChromDB, CObject)

namespace {

// Pairs columns with members once, so reading and inserting cannot drift apart: a stored member
// added here takes part in both. The table is a function static, built at the first call and
// shared afterwards. REMOVED has no entry, so a fetched object does not show whether its channel
// was removed.
const ModelTable<ChromDB>& chromDBTable()
{
    using namespace ModelColumns;
    using C = ChromDB;
    static const ModelTable<C> t("CHROMATOGRAM",
                                 {Id<C>("ID", &C::id),
                                  Id<C>("INJ_ID", &C::injId),
                                  Id<C>("SAMPLESET_ID", &C::sampleSetId),
                                  Id<C>("INSTMETH_ID", &C::instMethId),
                                  Text<C>("CHANNEL", &C::channel),
                                  Text<C>("LABEL", &C::label),
                                  Text<C>("UNITS", &C::units),
                                  Double<C>("UNIT_SCALE", &C::unitScale),
                                  Int<C>("DATATYPE", &C::dataType),
                                  Int<C>("DERIVED", &C::derived),
                                  Int<C>("STATUS", &C::status),
                                  Int<C>("LOCKED", &C::locked),
                                  Bool<C>("TEMPORARY", &C::temporary),
                                  Double<C>("START_TIME", &C::startTime),
                                  Double<C>("SAMPLE_INTERVAL", &C::sampleInterval),
                                  {"POINT_COUNT", [](const C& c) { return QVariant(c.pointCount); },
                                   [](C& c, const SqlCursor& s, int i) { c.pointCount = s.Int(i); }},
                                  Double<C>("WL_START", &C::wavelengthStart),
                                  Double<C>("WL_STEP", &C::wavelengthStep),
                                  Int<C>("WL_COUNT", &C::wavelengthCount),
                                  Double<C>("TIME_OFFSET", &C::timeOffset),
                                  Id<C>("ORIG_CHAN_ID", &C::origChanId),
                                  Date<C>("ACQUIRED", &C::acquired)});
    return t;
}

// Runs a query for a single id, bound to :id. The status of SelectId is dropped and the result
// starts as the null id, so callers get an id but no reason when there is none.
quint32 chromDBId(const char* sql, quint32 chromId)
{
    quint32 out = GetNULL_IDENT();
    ModelDb::SelectId(QString::fromLatin1(sql), {{"id", ModelDb::Id(chromId)}}, out);
    return out;
}

} // namespace

int ChromDB::Fetch(quint32 chromId)
{
    return chromDBTable().Fetch(chromId, *this);
}

int ChromDB::insertRow()
{
    return chromDBTable().Insert(*this, &ChromDB::id);
}

// Saves the five columns named in the statement; changes to other members, such as units or
// startTime, stay in memory. No audit record is written here, unlike in Lock. An id that matches
// no row updates nothing without an SQL error, hence the look at RowsAffected.
int ChromDB::Update()
{
    SqlCursor cursor(true);
    // Only the row's own fields: what was acquired stays as it was.
    const int rc = cursor.Execute(QStringLiteral("UPDATE CHROMATOGRAM SET LABEL = :label, STATUS = :status, "
                                                 "LOCKED = :locked, TEMPORARY = :temp, TIME_OFFSET = :offset "
                                                 "WHERE ID = :id"),
                                  {{"label", label.toQString()},
                                   {"status", status},
                                   {"locked", locked != 0 ? 1 : 0},
                                   {"temp", temporary ? 1 : 0},
                                   {"offset", timeOffset},
                                   {"id", ModelDb::Id(id)}});
    return rc == 0 && cursor.RowsAffected() == 0 ? MODEL_NOT_FOUND : rc;
}

// The status is written on success too, as 0, so a caller may test either it or the pointer. The
// type comes from a query of its own, because the class has to be chosen before its Fetch can fill
// it.
std::unique_ptr<ChromDB> ChromDB::FetchPoly(quint32 chromId, int* status)
{
    int ignored = 0;
    int& rc = status ? *status : ignored;
    const int type = TypeFromId(chromId);
    std::unique_ptr<ChromDB> chrom;
    if (type == k2D) {
        auto c = std::make_unique<Chrom2D>();
        rc = c->Fetch(chromId);
        if (rc == 0)
            rc = c->LoadData();
        chrom = std::move(c);
    } else if (type == kPDA || type == kMS) {
        // Both branches of the conditional need one common type, so each new object is converted
        // to a pointer to Chrom3D first.
        std::unique_ptr<Chrom3D> c = type == kPDA ? std::unique_ptr<Chrom3D>(std::make_unique<Chrom3DPDA>())
                                                  : std::unique_ptr<Chrom3D>(std::make_unique<Chrom3DMS>());
        rc = c->Fetch(chromId);
        if (rc == 0)
            rc = c->LoadData();
        chrom = std::move(c);
    } else {
        // TypeFromId gives 0 for a row it could not read, which is reported as not found. A stored
        // type outside 2D, PDA and MS means the row exists but has no class here.
        rc = type == 0 ? MODEL_NOT_FOUND : MODEL_WRONG_KIND;
    }
    // An object whose row was fetched but whose data failed to load is dropped, so callers never
    // receive a half-filled one.
    if (rc != 0)
        chrom.reset();
    return chrom;
}

// 0 can stand for unknown because the values of ChannelType begin at 2. A failed query gives 0 as
// well.
int ChromDB::TypeFromId(quint32 chromId)
{
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT DATATYPE FROM CHROMATOGRAM WHERE ID = :id"),
                       {{"id", ModelDb::Id(chromId)}}) == 0 &&
        cursor.Fetch() == 0)
        return int(cursor.Int(0));
    return 0;
}

quint32 ChromDB::GetInjId(quint32 chromId)
{
    return chromDBId("SELECT INJ_ID FROM CHROMATOGRAM WHERE ID = :id", chromId);
}

quint32 ChromDB::GetSampleSetId(quint32 chromId)
{
    return chromDBId("SELECT SAMPLESET_ID FROM CHROMATOGRAM WHERE ID = :id", chromId);
}

// The vial is a column of the injection, so the query goes through INJ_ID. A chromatogram whose
// injection row is missing yields no row from the join.
quint32 ChromDB::GetVialId(quint32 chromId)
{
    return chromDBId(
        "SELECT I.VIAL_ID FROM CHROMATOGRAM C JOIN INJECTION I ON I.ID = C.INJ_ID WHERE C.ID = :id", chromId);
}

// Ordered by id for a stable list. There is no condition on REMOVED, so the ids of removed
// channels are included.
int ChromDB::GetInjectionOfChroms(quint32 injectionId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT ID FROM CHROMATOGRAM WHERE INJ_ID = :id ORDER BY ID"),
                              {{"id", ModelDb::Id(injectionId)}}, out);
}

int ChromDB::GetSampleSetOfChroms(quint32 setId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT ID FROM CHROMATOGRAM WHERE SAMPLESET_ID = :id ORDER BY ID"),
        {{"id", ModelDb::Id(setId)}}, out);
}

// The name and the system id are assigned only after a row was fetched; on failure the caller's
// values stay untouched.
int ChromDB::GetSystem(quint32 injectionId, CString& name, quint32& systemId)
{
    SqlCursor cursor;
    int rc = cursor.Execute(QStringLiteral("SELECT SYSTEM_NAME, SYSTEM_ID FROM INJECTION WHERE ID = :id"),
                            {{"id", ModelDb::Id(injectionId)}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == 0) {
        name = ModelDb::TextAt(cursor, 0);
        systemId = ModelDb::IdAt(cursor, 1);
    }
    return rc == SQL_NO_DATA ? MODEL_NOT_FOUND : rc;
}

namespace {
// Collects names until Fetch returns something other than 0. Running out of rows is the normal end
// and becomes 0, so an injection without such channels gives success and an empty list. After a
// real error the code is returned and the list may hold the names read so far.
int injectionChannelNames(quint32 injectionId, int dataType, std::vector<CString>& out)
{
    out.clear();
    SqlCursor cursor;
    int rc = cursor.Execute(
        QStringLiteral("SELECT CHANNEL FROM CHROMATOGRAM WHERE INJ_ID = :id AND DATATYPE = :type "
                       "ORDER BY ID"),
        {{"id", ModelDb::Id(injectionId)}, {"type", dataType}});
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        out.push_back(ModelDb::TextAt(cursor, 0));
    return rc == SQL_NO_DATA ? 0 : rc;
}
} // namespace

int ChromDB::GetInjectionOf2dChannelNames(quint32 injectionId, std::vector<CString>& out)
{
    return injectionChannelNames(injectionId, k2D, out);
}

int ChromDB::GetInjectionOfPdaChannelNames(quint32 injectionId, std::vector<CString>& out)
{
    return injectionChannelNames(injectionId, kPDA, out);
}

int ChromDB::GetInjectionOfMs3dChannelNames(quint32 injectionId, std::vector<CString>& out)
{
    return injectionChannelNames(injectionId, kMS, out);
}

// Both deletes select by the same conditions: the row is temporary and no RESULT refers to it. The
// order matters, since the first delete finds its data through the CHROMATOGRAM row that the
// second one takes away. A chromatogram that does not qualify matches neither statement, and that
// is not treated as an error.
int ChromDB::RemoveUnusedTempChroms(quint32 chromId)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor cursor;
    // The data goes first, under the same conditions, so a chromatogram is never left without its data.
    const QString unused =
        QStringLiteral("SELECT ID FROM CHROMATOGRAM WHERE ID = :id AND TEMPORARY = 1 AND NOT "
                       "EXISTS (SELECT 1 FROM RESULT WHERE RESULT.CHROM_ID = CHROMATOGRAM.ID)");
    int rc = cursor.Execute(QStringLiteral("DELETE FROM CHROMDATA WHERE CHROM_ID IN (%1)").arg(unused),
                            {{"id", ModelDb::Id(chromId)}});
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("DELETE FROM CHROMATOGRAM WHERE ID IN (%1)").arg(unused),
                            {{"id", ModelDb::Id(chromId)}});
    return transaction.End(rc);
}

// A stored value other than 0 counts as locked. A missing row or a failed query reads as not
// locked.
int ChromDB::IsLocked(quint32 chromId)
{
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT LOCKED FROM CHROMATOGRAM WHERE ID = :id"),
                       {{"id", ModelDb::Id(chromId)}}) == 0 &&
        cursor.Fetch() == 0)
        return cursor.Int(0) != 0 ? 1 : 0;
    return 0;
}

int ChromDB::Lock(quint32 chromId, bool lock)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor cursor(true);
    int rc = cursor.Execute(QStringLiteral("UPDATE CHROMATOGRAM SET LOCKED = :locked WHERE ID = :id"),
                            {{"locked", lock ? 1 : 0}, {"id", ModelDb::Id(chromId)}});
    // Checked before the audit record is made, so none is written for a channel that does not
    // exist.
    if (rc == 0 && cursor.RowsAffected() == 0)
        rc = MODEL_NOT_FOUND;
    if (rc == 0)
        rc = AuditorBase::CreateKeyed(lock ? AuditorBase::ObjectLocked : AuditorBase::ObjectUnlocked,
                                      AuditorBase::MakeChannelRecordKey(chromId));
    return transaction.End(rc);
}

// The row is flagged, not deleted. The condition REMOVED = 0 makes a second removal change no row,
// so it ends as MODEL_NOT_FOUND and leaves no second audit record.
int ChromDB::Remove(quint32 chromId)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor cursor(true);
    int rc =
        cursor.Execute(QStringLiteral("UPDATE CHROMATOGRAM SET REMOVED = 1 WHERE ID = :id AND REMOVED = 0"),
                       {{"id", ModelDb::Id(chromId)}});
    if (rc == 0 && cursor.RowsAffected() == 0)
        rc = MODEL_NOT_FOUND;
    if (rc == 0)
        rc = AuditorBase::CreateKeyed(AuditorBase::ObjectRemoved, AuditorBase::MakeChannelRecordKey(chromId));
    return transaction.End(rc);
}

// The list is built once by a lambda run in place, because it takes several Append calls to fill
// an object that is const afterwards. The coded field shows the channel types as texts, for
// example 3 as "PDA 3D".
const FieldDefs& ChromDB::GetFieldDefs()
{
    using ModelFields::Field;
    using E = ChromDB;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(30000, &E::id, "CHROMATOGRAM", "ID", "Channel Id"));
        d.Append(Field(30001, &E::channel, "CHROMATOGRAM", "CHANNEL", "Channel", 30));
        d.Append(Field(30002, &E::label, "CHROMATOGRAM", "LABEL", "Label", 30));
        d.Append(ModelFields::Flag(30003, &E::locked, "CHROMATOGRAM", "LOCKED", "Locked"));
        d.Append(ModelFields::Coded(30004, &E::dataType, "CHROMATOGRAM", "DATATYPE", "Channel Type",
                                    {{k2D, "2D"}, {kPDA, "PDA 3D"}, {kMS, "MS 3D"}}));
        d.Append(Field(28876, &E::timeOffset, "CHROMATOGRAM", "TIME_OFFSET", "Offset", 0, 3));
        return d;
    }();
    return defs;
}
