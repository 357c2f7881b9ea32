// A calibration curve of an LC calibration as the curve tables show it: the stored curve and the
// figures of its fit.
#pragma once

#include <iterator>
#include <model/data/Calib.h>
#include <model/data/ModelFields.h>

struct CalCurveLC : CalCurve
{
    static constexpr ModelFields::Computed kFields[] = {
        {31472, "R", 6},
        {31475, "R_SQUARED", 6},
        {31492, "POINT_COUNT", 0},
        {31693, "COEFF_A", 6},
        {31694, "COEFF_B", 6},
        {31513, "COEFF_C", 6},
        {31515, "STANDARD_ERROR", 6},
        {31516, "RESPONSE_AT_RT", 4},
    };
    ModelFields::ComputedValues<std::size(kFields)> computed;

    static const FieldDefs& GetFieldDefs();
};
