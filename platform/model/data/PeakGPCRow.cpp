/*
 * Adds the kind's computed values to a copy of the LC field list.
 */
#include <model/data/PeakGPCRow.h>

const FieldDefs& PeakGPCRow::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d = PeakFieldRow::GetFieldDefs();
        ModelFields::AppendComputed(d, "PEAK", &PeakGPCRow::gpc, kFields);
        return d;
    }();
    return defs;
}
