/*
 * Adds the kind's computed values to a copy of the LC field list.
 */
#include <model/data/PeakMS.h>

const FieldDefs& PeakMS::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d = PeakFieldRow::GetFieldDefs();
        ModelFields::AppendComputed(d, "PEAK", &PeakMS::ms, kFields);
        return d;
    }();
    return defs;
}
