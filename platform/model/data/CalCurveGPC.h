// The calibration curve of a GPC calibration as the curve tables show it: an LC curve with the column's
// limits, the standards' Mark-Houwink constants and the fit's fourth coefficient.
#pragma once

#include <iterator>
#include <model/data/CalCurveLC.h>
#include <model/data/ModelFields.h>

struct CalCurveGPC : CalCurveLC
{
    static constexpr ModelFields::Computed kFields[] = {
        {31640, "COEFF_D", 6},
    };
    ModelFields::ComputedValues<std::size(kFields)> gpc;

    static const FieldDefs& GetFieldDefs();
};
