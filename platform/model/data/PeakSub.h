// A peak of a sub-result (a detector's result within a GPC or light-scattering result) as the review's
// tables show it: an LC peak that names the peak of the main result it belongs to.
#pragma once

#include <iterator>
#include <model/data/PeakFieldRow.h>

struct PeakSub : PeakFieldRow
{
    static constexpr ModelFields::Computed kFields[] = {
        {30920, "MAIN_PEAK", 0},
    };
    ModelFields::ComputedValues<std::size(kFields)> sub;

    PeakSub() { kindFields = &PeakSub::GetFieldDefs; }
    static const FieldDefs& GetFieldDefs();
};
