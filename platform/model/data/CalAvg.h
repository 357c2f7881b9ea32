// A calibration level as the average-point table shows it: the mean of the points of one amount and
// their spread.
#pragma once

#include <iterator>
#include <model/data/ModelFields.h>

struct CalAvg
{
    static constexpr ModelFields::Computed kFields[] = {
        {31550, "LEVEL", 0},   {31551, "AMOUNT", 4}, {31552, "MEAN_RESPONSE", 4},
        {31553, "STD_DEV", 4}, {31554, "RSD", 2},    {31555, "POINT_COUNT", 0},
    };
    ModelFields::ComputedValues<std::size(kFields)> computed;

    static const FieldDefs& GetFieldDefs();
};
