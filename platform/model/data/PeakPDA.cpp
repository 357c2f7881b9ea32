/*
 * Adds the kind's computed values to a copy of the LC field list.
 */
#include <model/data/PeakPDA.h>

const FieldDefs& PeakPDA::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d = PeakFieldRow::GetFieldDefs();
        ModelFields::AppendComputed(d, "PEAK", &PeakPDA::pda, kFields);
        return d;
    }();
    return defs;
}
