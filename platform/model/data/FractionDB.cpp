/*
 * Reads and replaces the rows of the FRACTION table. Loading and inserting go through one column
 * map, fractionTable, so a new stored member needs a column there; GetFieldDefs is a separate list
 * for fields addressed by id. The fetches differ in their filter and order, and StoreOfInjection
 * replaces an injection's whole set in one transaction, keeping the ids in memory in step with its
 * outcome.
 */
#include <model/data/FractionDB.h>
#include <model/data/ModelFields.h>
#include <model/data/ModelStatus.h>
#include <model/data/ModelTable.h>

IMPLEMENT_DYNCREATE(FractionDB, CObject)

namespace {

const ModelTable<FractionDB>& fractionTable()
{
    using namespace ModelColumns;
    using F = FractionDB;
    // The channel id and the two sample indexes are stored through this map but have no entry in
    // GetFieldDefs.
    static const ModelTable<F> t("FRACTION",
                                 {Id<F>("ID", &F::id), Id<F>("INJ_ID", &F::injId), Text<F>("NAME", &F::name),
                                  Double<F>("START_TIME", &F::startTime), Double<F>("END_TIME", &F::endTime),
                                  Int<F>("TUBE", &F::tube), Int<F>("PEAK_NUM", &F::peakNum),
                                  Id<F>("CHROM_ID", &F::chromId), Int<F>("FIRST_INDEX", &F::firstIndex),
                                  Int<F>("LAST_INDEX", &F::lastIndex)});
    return t;
}

} // namespace

int FractionDB::GetInjId(quint32 fractionId, quint32& injection)
{
    quint32 found = GetNULL_IDENT();
    // The join makes a fraction whose injection row is gone count as not found, rather than
    // returning a dangling id.
    const int rc = ModelDb::SelectId(QStringLiteral("SELECT I.ID FROM FRACTION F JOIN INJECTION I "
                                                    "ON I.ID = F.INJ_ID WHERE F.ID = :id"),
                                     {{"id", ModelDb::Id(fractionId)}}, found);
    if (rc != 0)
        return rc;
    // The query itself succeeded here, so a null id means that no row matched.
    if (ModelDb::IsNull(found))
        return MODEL_NOT_FOUND;
    injection = found;
    return 0;
}

int FractionDB::GetFractions(quint32 injectionId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT ID FROM FRACTION WHERE INJ_ID = :id ORDER BY ID"),
                              {{"id", ModelDb::Id(injectionId)}}, out);
}

int FractionDB::FetchOfInjection(quint32 injectionId, std::vector<FractionDB>& out)
{
    // The id settles the order of fractions that share a tube number.
    return fractionTable().Select(QStringLiteral("WHERE INJ_ID = :id ORDER BY TUBE, ID"),
                                  {{"id", ModelDb::Id(injectionId)}}, out);
}

int FractionDB::FetchOfChrom(quint32 chromId, std::vector<FractionDB>& out)
{
    return fractionTable().Select(QStringLiteral("WHERE CHROM_ID = :id ORDER BY FIRST_INDEX, ID"),
                                  {{"id", ModelDb::Id(chromId)}}, out);
}

int FractionDB::StoreOfInjection(quint32 injectionId, std::vector<FractionDB>& fractions)
{
    // The delete and the inserts stand or fall together, so a failed insert does not cost the
    // injection its former fractions. An empty list just removes them.
    ModelDb::Transaction transaction;
    int rc = transaction.Status();
    if (rc == 0) {
        SqlCursor cursor;
        rc = cursor.Execute(QStringLiteral("DELETE FROM FRACTION WHERE INJ_ID = :id"),
                            {{"id", ModelDb::Id(injectionId)}});
    }
    std::vector<quint32> before;
    for (FractionDB& f : fractions) {
        // Runs for each fraction even after an error, because the restore below needs one saved id
        // per element.
        before.push_back(f.id);
        f.id = GetNULL_IDENT();
        f.injId = injectionId;
        if (rc == 0)
            rc = fractionTable().Insert(f, &FractionDB::id);
    }
    // The final result comes from ending the transaction, so a failure at that point also restores
    // the ids.
    rc = transaction.End(rc);
    if (rc != 0)
        for (std::size_t k = 0; k < fractions.size(); ++k)
            fractions[k].id = before[k];
    return rc;
}

const FieldDefs& FractionDB::GetFieldDefs()
{
    using ModelFields::Field;
    using E = FractionDB;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(25556, &E::id, "FRACTION", "ID", "Fraction Id"));
        d.Append(Field(25557, &E::injId, "FRACTION", "INJ_ID", "Injection Id"));
        d.Append(Field(25558, &E::name, "FRACTION", "NAME", "Fraction Name", 30));
        d.Append(Field(25559, &E::startTime, "FRACTION", "START_TIME", "Start Time (min)", 0, 3));
        d.Append(Field(25560, &E::endTime, "FRACTION", "END_TIME", "End Time (min)", 0, 3));
        d.Append(Field(25561, &E::tube, "FRACTION", "TUBE", "Tube"));
        d.Append(Field(25562, &E::peakNum, "FRACTION", "PEAK_NUM", "Peak"));
        return d;
    }();
    return defs;
}
