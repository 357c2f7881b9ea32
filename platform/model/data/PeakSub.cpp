/*
 * Adds the kind's computed value to a copy of the LC field list.
 */
#include <model/data/PeakSub.h>

const FieldDefs& PeakSub::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d = PeakFieldRow::GetFieldDefs();
        ModelFields::AppendComputed(d, "PEAK", &PeakSub::sub, kFields);
        return d;
    }();
    return defs;
}
