/*
 * Adds the viscometer values to a copy of the GPC peak's field list.
 */
#include <model/data/PeakGPCV.h>

const FieldDefs& PeakGPCV::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d = PeakGPCRow::GetFieldDefs();
        ModelFields::AppendComputed(d, "PEAK", &PeakGPCV::gpcv, kFields);
        return d;
    }();
    return defs;
}
