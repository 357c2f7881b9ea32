// A peak of a capillary electrophoresis result as the review's tables show it: an LC peak with its
// mobility and the area corrected for its migration speed.
#pragma once

#include <iterator>
#include <model/data/PeakFieldRow.h>

struct PeakCE : PeakFieldRow
{
    static constexpr ModelFields::Computed kFields[] = {
        {30850, "MOBILITY", 6},
        {30851, "CORRECTED_AREA", 0},
    };
    ModelFields::ComputedValues<std::size(kFields)> ce;

    PeakCE() { kindFields = &PeakCE::GetFieldDefs; }
    static const FieldDefs& GetFieldDefs();
};
