/*
 * Adds the kind's computed values to a copy of the LC field list.
 */
#include <model/data/PeakCE.h>

const FieldDefs& PeakCE::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d = PeakFieldRow::GetFieldDefs();
        ModelFields::AppendComputed(d, "PEAK", &PeakCE::ce, kFields);
        return d;
    }();
    return defs;
}
