// A point of an LC calibration curve as the calibration tables show it: the standard's amount and
// response and how far the fitted curve lies from it.
#pragma once

#include <iterator>
#include <model/data/Calib.h>
#include <model/data/ModelFields.h>

struct CalPointLC : CalPoint
{
    // Whether the point is fitted; changing it leaves the point as measured.
    static constexpr int kIncludedField = 31583;
    // Typed or edited by hand; the table shows it and never lets anyone type it.
    static constexpr int kManualField = 31582;
    static constexpr ModelFields::Computed kFields[] = {
        {31530, "CALCULATED_AMOUNT", 4},
        {31531, "DEVIATION", 2},
        {31532, "WEIGHT", 4},
    };
    ModelFields::ComputedValues<std::size(kFields)> computed;

    static const FieldDefs& GetFieldDefs();
};
