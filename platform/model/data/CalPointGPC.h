// A point of a GPC calibration curve as the calibration tables show it: an LC point whose amount is the
// standard's peak molar mass, with its logarithm as fitted and as the curve gives it.
#pragma once

#include <iterator>
#include <model/data/CalPointLC.h>
#include <model/data/ModelFields.h>

struct CalPointGPC : CalPointLC
{
    static constexpr ModelFields::Computed kFields[] = {
        {31540, "LOG_M", 4},
        {31541, "CALCULATED_LOG_M", 4},
    };
    ModelFields::ComputedValues<std::size(kFields)> gpc;

    static const FieldDefs& GetFieldDefs();
};
