// A peak of a GPC result with a viscometer as the review's tables show it: a GPC peak with the
// viscometer's own signals and the viscosity averages.
#pragma once

#include <iterator>
#include <model/data/PeakGPCRow.h>

struct PeakGPCV : PeakGPCRow
{
    static constexpr ModelFields::Computed kFields[] = {
        {30740, "SPECIFIC_VISCOSITY", 6},
        {30741, "RELATIVE_VISCOSITY", 6},
        {30742, "DIFFERENTIAL_PRESSURE", 2},
        {30743, "INLET_PRESSURE", 2},
        {30744, "VISCOMETER_AREA", 0},
        {30745, "VISCOMETER_HEIGHT", 0},
        {30746, "VISCOMETER_DELAY", 3},
        {30747, "BAND_BROADENING", 4},
        {30749, "IV_WEIGHT", 4},
        {30750, "IV_NUMBER", 4},
        {30832, "MV_UNIVERSAL", 0},
        {30833, "MZ1_UNIVERSAL", 0},
    };
    ModelFields::ComputedValues<std::size(kFields)> gpcv;

    PeakGPCV() { kindFields = &PeakGPCV::GetFieldDefs; }
    static const FieldDefs& GetFieldDefs();
};
