/*
 * Maps sample sets to rows of SAMPLESET and answers questions about a set by its id. Fetch and
 * Store move a whole object through one shared column table, while the static methods run their
 * own SQL and need no loaded object. Store and Remove each work inside a transaction whose End
 * gives the final status. The static queries differ in how they report trouble: some return a
 * status, others fold a failed query and a missing set into one default value.
 */
#include <base/data/AuditorBase.h>
#include <model/data/Method.h>
#include <model/data/ModelFields.h>
#include <model/data/ModelTable.h>
#include <model/data/SampleSetDB.h>

IMPLEMENT_DYNCREATE(SampleSetDB, CObject)

namespace {

// Pairs each column with the member it fills, for reading and writing alike; a stored member
// missing here would be neither loaded nor saved. The table is built at the first call and shared
// afterwards.
const ModelTable<SampleSetDB>& sampleSetDBTable()
{
    using namespace ModelColumns;
    using S = SampleSetDB;
    static const ModelTable<S> t(
        "SAMPLESET", {Id<S>("ID", &S::id), Text<S>("NAME", &S::name), Int<S>("TYPE", &S::type),
                      Id<S>("METHOD_ID", &S::methodId), Text<S>("METHOD_NAME", &S::methodName),
                      Id<S>("INSTMETH_ID", &S::instMethId), Text<S>("SYSTEM_NAME", &S::systemName),
                      Bool<S>("RESUMABLE", &S::resumable), Int<S>("RESUME_LINE", &S::resumeLine),
                      Int<S>("RESUME_INJECTION", &S::resumeInjection), Id<S>("FOLLOWING_ID", &S::followingId),
                      Bool<S>("LOCKED", &S::locked), Bool<S>("REMOVED", &S::removed),
                      Date<S>("ACQUIRED", &S::acquired), Text<S>("ACQUIREDBY", &S::acquiredBy)});
    return t;
}

} // namespace

int SampleSetDB::Fetch(quint32 setId)
{
    return sampleSetDBTable().Fetch(setId, *this);
}

int SampleSetDB::Fetch(const CString& setName)
{
    // Names can repeat among sets, so the descending id order puts the newest first.
    const int rc =
        sampleSetDBTable().SelectOne(QStringLiteral("WHERE NAME = :name AND REMOVED = 0 ORDER BY ID DESC"),
                                     {{"name", setName.toQString()}}, *this);
    // Only this overload turns MODEL_NOT_FOUND into 1; the overload by id passes the code on
    // unchanged.
    return rc == MODEL_NOT_FOUND ? 1 : rc;
}

int SampleSetDB::Store()
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // Must be read before the insert, which is given the id member to fill.
    const bool isNew = ModelDb::IsNull(id);
    const quint32 before = id;
    int rc = isNew ? sampleSetDBTable().Insert(*this, &SampleSetDB::id) : sampleSetDBTable().Update(*this);
    rc = transaction.End(rc);
    // Puts the null id back when the insert or the end of the transaction fails, so that a later
    // Store inserts again instead of updating a row that was not kept.
    if (rc != 0)
        id = before;
    return rc;
}

int SampleSetDB::Remove(quint32 setId, int)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    CString name;
    // The audit record needs the name, and the lookup also stops the removal of an unknown set
    // with MODEL_NOT_FOUND before anything is written.
    int rc = GetName(setId, name);
    if (rc == 0) {
        SqlCursor cursor(true);
        rc = cursor.Execute(QStringLiteral("UPDATE SAMPLESET SET REMOVED = 1 WHERE ID = :id"),
                            {{"id", ModelDb::Id(setId)}});
    }
    // The flag and its audit record share the transaction, and End is handed the first error met,
    // if any.
    if (rc == 0)
        rc = AuditorBase::CreateKeyed(AuditorBase::ObjectRemoved, AuditorBase::MakeSampleSetRecordKey(setId),
                                      name);
    return transaction.End(rc);
}

int SampleSetDB::AssignNewMethodId(quint32 setId, quint32 methodId, const CString& methodName)
{
    SqlCursor cursor(true);
    const int rc = cursor.Execute(
        QStringLiteral("UPDATE SAMPLESET SET METHOD_ID = :method, METHOD_NAME = :name "
                       "WHERE ID = :id"),
        {{"method", ModelDb::Id(methodId)}, {"name", methodName.toQString()}, {"id", ModelDb::Id(setId)}});
    // An UPDATE that matches no row still succeeds, so the row count is what reveals an unknown
    // set.
    return rc == 0 && cursor.RowsAffected() == 0 ? MODEL_NOT_FOUND : rc;
}

// A failed query, an unknown set and a set without a method all give the null id, so the caller
// cannot tell them apart.
quint32 SampleSetDB::GetSampleSetMethodId(quint32 setId)
{
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT METHOD_ID FROM SAMPLESET WHERE ID = :id"),
                       {{"id", ModelDb::Id(setId)}}) != 0 ||
        cursor.Fetch() != 0 || cursor.IsNull(0))
        return GetNULL_IDENT();
    return quint32(cursor.Int(0));
}

int SampleSetDB::GetInjIds(quint32 setId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT INJ_ID FROM INJ2SSET WHERE SSET_ID = :id ORDER BY INJ_ID"),
        {{"id", ModelDb::Id(setId)}}, out);
}

// Goes from the set through INJ2SSET to its injections. Three injections with instrument methods
// 7, 7 and none give the single id 7.
int SampleSetDB::GetSampleSetOfInstMeths(quint32 setId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT DISTINCT I.INSTMETH_ID FROM INJ2SSET L JOIN INJECTION I "
                                             "ON I.ID = L.INJ_ID WHERE L.SSET_ID = :id "
                                             "AND I.INSTMETH_ID IS NOT NULL ORDER BY I.INSTMETH_ID"),
                              {{"id", ModelDb::Id(setId)}}, out);
}

int SampleSetDB::GetSampleSetOfSampleSetMeths(quint32 setId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT METHOD_ID FROM SAMPLESET WHERE ID = :id AND METHOD_ID IS NOT NULL"),
        {{"id", ModelDb::Id(setId)}}, out);
}

// Leaves out untouched unless a row was read. The cursor's SQL_NO_DATA is translated so that
// callers see the model's own code.
int SampleSetDB::GetName(quint32 setId, CString& out)
{
    SqlCursor cursor;
    int rc = cursor.Execute(QStringLiteral("SELECT NAME FROM SAMPLESET WHERE ID = :id"),
                            {{"id", ModelDb::Id(setId)}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == 0)
        out = ModelDb::TextAt(cursor, 0);
    return rc == SQL_NO_DATA ? MODEL_NOT_FOUND : rc;
}

int SampleSetDB::GetType(quint32 setId)
{
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT TYPE FROM SAMPLESET WHERE ID = :id"),
                       {{"id", ModelDb::Id(setId)}}) == 0 &&
        cursor.Fetch() == 0)
        return int(cursor.Int(0));
    return 0;
}

// Also false when the set is unknown or the query fails, so false does not prove that the set
// exists.
bool SampleSetDB::IsRemoved(quint32 setId)
{
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT REMOVED FROM SAMPLESET WHERE ID = :id"),
                       {{"id", ModelDb::Id(setId)}}) == 0 &&
        cursor.Fetch() == 0)
        return cursor.Int(0) != 0;
    return false;
}

const FieldDefs& SampleSetDB::GetFieldDefs()
{
    using ModelFields::Field;
    using E = SampleSetDB;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(30355, &E::id, "SAMPLESET", "ID", "Sample Set Id"));
        d.Append(Field(30352, &E::name, "SAMPLESET", "NAME", "Sample Set Name", 30));
        // This definition is built apart from the others because its display function has to be
        // set before it is appended.
        FieldDef method = Field(30357, &E::methodName, "SAMPLESET", "METHOD_NAME", "Sample Set Method", 30);
        method.shownText = &Method::ShownName;
        d.Append(method);
        d.Append(Field(30358, &E::systemName, "SAMPLESET", "SYSTEM_NAME", "System Name", 30));
        return d;
    }();
    return defs;
}
