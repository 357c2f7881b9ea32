/*
 * Builds the slice table's field definitions once, from the list kFields.
 */
#include <model/data/Dist.h>

const FieldDefs& Dist::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d;
        ModelFields::AppendComputed(d, "DIST", &Dist::computed, kFields);
        return d;
    }();
    return defs;
}
