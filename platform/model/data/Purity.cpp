/*
 * Builds the purity table's field definitions from kFields, once, on first use.
 */
#include <model/data/Purity.h>

const FieldDefs& Purity::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d;
        ModelFields::AppendComputed(d, "PURITY", &Purity::computed, kFields);
        return d;
    }();
    return defs;
}
