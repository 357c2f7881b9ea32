/*
 * Ties a vial object to its row in the VIAL table and lists its fields for display. One static
 * column table drives both Fetch and Store, so a new member is saved and loaded only once it is
 * listed there. Return codes are 0 for success.
 */
#include <model/data/ModelFields.h>
#include <model/data/ModelTable.h>
#include <model/data/VialDB.h>

IMPLEMENT_DYNCREATE(VialDB, CObject)

namespace {

const ModelTable<VialDB>& vialDBTable()
{
    using namespace ModelColumns;
    using V = VialDB;
    static const ModelTable<V> t(
        "VIAL",
        {Id<V>("ID", &V::id), Id<V>("SAMPLESET_ID", &V::sampleSetId), Text<V>("POSITION", &V::position),
         Text<V>("SAMPLENAME", &V::sampleName), Int<V>("SAMPLETYPE", &V::sampleType),
         Text<V>("LABEL", &V::label), Text<V>("SOLVENT", &V::solvent), Text<V>("COMMENTS", &V::comments),
         Double<V>("SAMPLEAMOUNT", &V::sampleAmount), Double<V>("DILUTION", &V::dilution)});
    return t;
}

} // namespace

int VialDB::Fetch(quint32 vialId)
{
    return vialDBTable().Fetch(vialId, *this);
}

int VialDB::Store()
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // Insert is given the id member to fill, so a failure after it could leave an id without a
    // row. Putting the old id back keeps a new vial null, and a second Store inserts again instead
    // of updating.
    const quint32 before = id;
    int rc = ModelDb::IsNull(id) ? vialDBTable().Insert(*this, &VialDB::id) : vialDBTable().Update(*this);
    // End takes the write's code and answers the final one, so a failing end also restores the id.
    rc = transaction.End(rc);
    if (rc != 0)
        id = before;
    return rc;
}

int VialDB::GetSampleType(quint32 injectionId)
{
    // A failed query and an injection without a vial row both end in -1, as 0 is a new vial's
    // default type.
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT V.SAMPLETYPE FROM INJECTION I JOIN VIAL V ON V.ID = I.VIAL_ID "
                                      "WHERE I.ID = :id"),
                       {{"id", ModelDb::Id(injectionId)}}) == 0 &&
        cursor.Fetch() == 0)
        return int(cursor.Int(0));
    return -1;
}

const FieldDefs& VialDB::GetFieldDefs()
{
    using ModelFields::Field;
    using E = VialDB;
    static const FieldDefs defs = [] {
        FieldDefs d;
        // The sample-set line's own fields: a line's values are its vial's.
        d.Append(Field(99, &E::sampleName, "VIAL", "SAMPLENAME", "Sample Name", 30));
        d.Append(Field(28770, &E::sampleType, "VIAL", "SAMPLETYPE", "Sample Type"));
        d.Append(Field(28767, &E::label, "VIAL", "LABEL", "Label", 30));
        d.Append(Field(28768, &E::position, "VIAL", "POSITION", "Vial", 30));
        d.Append(Field(28772, &E::solvent, "VIAL", "SOLVENT", "Solvent", 30));
        d.Append(Field(30233, &E::sampleAmount, "VIAL", "SAMPLEAMOUNT", "Sample Amount", 0, 4));
        d.Append(Field(30234, &E::dilution, "VIAL", "DILUTION", "Dilution", 0, 3));
        return d;
    }();
    return defs;
}
