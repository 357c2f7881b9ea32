#include <model/data/FractionDB.h>
#include <model/data/ModelFields.h>
#include <model/data/ModelStatus.h>

IMPLEMENT_DYNCREATE(FractionDB, CObject)

int FractionDB::GetInjId(quint32 fractionId, quint32& injection)
{
    quint32 found = GetNULL_IDENT();
    const int rc = ModelDb::SelectId(QStringLiteral("SELECT I.ID FROM FRACTION F JOIN INJECTION I "
                                                    "ON I.ID = F.INJ_ID WHERE F.ID = :id"),
                                     {{"id", ModelDb::Id(fractionId)}}, found);
    if (rc != 0)
        return rc;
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

const FieldDefs& FractionDB::GetFieldDefs()
{
    using ModelFields::Field;
    using E = FractionDB;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(25556, &E::id, "FRACTION", "ID", "Fraction Id"));
        d.Append(Field(25557, &E::injId, "FRACTION", "INJ_ID", "Injection Id"));
        d.Append(Field(25558, &E::name, "FRACTION", "NAME", "Fraction Name", 30));
        return d;
    }();
    return defs;
}
