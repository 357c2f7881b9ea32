// A peak of an MS result as the review's tables show it: an LC peak with its base peak, library match
// and ion ratio.
#pragma once

#include <iterator>
#include <model/data/PeakFieldRow.h>

struct PeakMS : PeakFieldRow
{
    static constexpr ModelFields::Computed kFields[] = {
        {30768, "BASE_PEAK", 2},
        {30773, "MS_MATCH", 0},
        {30775, "ION_RATIO", 3},
        {30776, "ION_RATIO_DEVIATION", 1},
    };
    ModelFields::ComputedValues<std::size(kFields)> ms;

    PeakMS() { kindFields = &PeakMS::GetFieldDefs; }
    static const FieldDefs& GetFieldDefs();
};
