/*
 * Moves an injection between memory and its INJECTION row through one table of columns, and keeps
 * its INJ2SSET listing in step. Store writes both in one transaction and relies on AddToSampleSet
 * for the listing of a new injection. The static lookups query by id alone, without loading an
 * object.
 */
#include <model/data/InjectionDB.h>
#include <model/data/ModelFields.h>
#include <model/data/ModelTable.h>

IMPLEMENT_DYNCREATE(InjectionDB, CObject)

namespace {

const ModelTable<InjectionDB>& injectionDBTable()
{
    using namespace ModelColumns;
    using I = InjectionDB;
    // Built on the first call and shared by Fetch and Store. acqLine is absent because it belongs
    // to the listing in INJ2SSET.
    static const ModelTable<I> t("INJECTION",
                                 {Id<I>("ID", &I::id), Id<I>("SAMPLESET_ID", &I::sampleSetId),
                                  Id<I>("VIAL_ID", &I::vialId), Int<I>("INJ_NUM", &I::number),
                                  Double<I>("INJ_VOLUME", &I::volume), Id<I>("INSTMETH_ID", &I::instMethId),
                                  Text<I>("METHSET_NAME", &I::methSetName), Id<I>("SYSTEM_ID", &I::systemId),
                                  Text<I>("SYSTEM_NAME", &I::systemName), Bool<I>("LOCKED", &I::locked),
                                  Date<I>("INJECTED", &I::injected)});
    return t;
}

quint32 injectionDBId(const char* sql, quint32 injectionId)
{
    // Starts as the null id, so that is the answer when the query writes nothing. The status is
    // not passed on; callers have only the id to go by.
    quint32 out = GetNULL_IDENT();
    ModelDb::SelectId(QString::fromLatin1(sql), {{"id", ModelDb::Id(injectionId)}}, out);
    return out;
}

} // namespace

int InjectionDB::Fetch(quint32 injectionId)
{
    return injectionDBTable().Fetch(injectionId, *this);
}

int InjectionDB::Store()
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // Insert fills in the new id, and after a rollback no row has that id. Putting the old value
    // back keeps the object new, so a later Store inserts again instead of updating a row that is
    // not there.
    const quint32 before = id;
    const bool isNew = ModelDb::IsNull(id);
    int rc = isNew ? injectionDBTable().Insert(*this, &InjectionDB::id) : injectionDBTable().Update(*this);
    // The listing is copied from the INJECTION row, so it can only follow a successful insert. A
    // new injection without a sample set gets no listing. An update touches the listing in the
    // injection's own set; those in other sets keep their vial, number and line.
    if (rc == 0 && isNew && !ModelDb::IsNull(sampleSetId))
        rc = AddToSampleSet(id, sampleSetId, acqLine);
    else if (rc == 0 && !isNew)
        rc = SqlCursor().Execute(QStringLiteral("UPDATE INJ2SSET SET VIAL_ID = :vial, INJ_NUM = :num, "
                                                "ACQ_LINE = :line WHERE INJ_ID = :inj AND SSET_ID = :sset"),
                                 {{"vial", ModelDb::Id(vialId)},
                                  {"num", number},
                                  {"line", acqLine},
                                  {"inj", ModelDb::Id(id)},
                                  {"sset", ModelDb::Id(sampleSetId)}});
    rc = transaction.End(rc);
    // rc now holds what End returned, so a failure reported on closing the transaction restores
    // the id as well.
    if (rc != 0)
        id = before;
    return rc;
}

quint32 InjectionDB::GetVialId(quint32 injectionId)
{
    return injectionDBId("SELECT VIAL_ID FROM INJECTION WHERE ID = :id", injectionId);
}

quint32 InjectionDB::GetSampleSetId(quint32 injectionId)
{
    return injectionDBId("SELECT SAMPLESET_ID FROM INJECTION WHERE ID = :id", injectionId);
}

int InjectionDB::GetSampleSetIds(quint32 injectionId, Ids& out)
{
    return ModelDb::SelectIds(
        QStringLiteral("SELECT SSET_ID FROM INJ2SSET WHERE INJ_ID = :id ORDER BY SSET_ID"),
        {{"id", ModelDb::Id(injectionId)}}, out);
}

int InjectionDB::GetInjNumVol(quint32 injectionId, int& number, double& volume)
{
    // Set before the query, so that a failure at either step leaves these values with the caller.
    number = -1;
    volume = 0.0;
    SqlCursor cursor;
    int rc = cursor.Execute(QStringLiteral("SELECT INJ_NUM, INJ_VOLUME FROM INJECTION WHERE ID = :id"),
                            {{"id", ModelDb::Id(injectionId)}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == 0) {
        number = int(cursor.Int(0));
        volume = cursor.Double(1);
    }
    // A query without a row becomes the model's own status; other errors pass through unchanged.
    return rc == SQL_NO_DATA ? MODEL_NOT_FOUND : rc;
}

int InjectionDB::AddToSampleSet(quint32 injectionId, quint32 setId, int acqLine)
{
    // Store calls this with its own transaction open, so this one then nests inside it.
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // The listing carries the injection's vial and number, so that the set's order is read from it alone.
    SqlCursor cursor;
    // The values come from the stored row, so an id with no INJECTION row selects nothing and adds
    // no listing.
    return transaction.End(cursor.Execute(
        QStringLiteral("INSERT INTO INJ2SSET (INJ_ID, SSET_ID, VIAL_ID, INJ_NUM, ACQ_LINE) "
                       "SELECT ID, :sset, VIAL_ID, INJ_NUM, :line FROM INJECTION WHERE ID = :inj"),
        {{"inj", ModelDb::Id(injectionId)}, {"sset", ModelDb::Id(setId)}, {"line", acqLine}}));
}

const FieldDefs& InjectionDB::GetFieldDefs()
{
    using ModelFields::Field;
    using E = InjectionDB;
    // The lambda fills the list once, on the first call; later calls return the same object.
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(29979, &E::id, "INJECTION", "ID", "Injection Id"));
        d.Append(Field(29974, &E::number, "INJECTION", "INJ_NUM", "Injection"));
        d.Append(Field(29982, &E::volume, "INJECTION", "INJ_VOLUME", "Inj Volume", 0, 2));
        d.Append(Field(29983, &E::methSetName, "INJECTION", "METHSET_NAME", "Acq Method Set", 30));
        d.Append(Field(29984, &E::systemName, "INJECTION", "SYSTEM_NAME", "System Name", 30));
        return d;
    }();
    return defs;
}
