// A peak of a PDA result as the review's tables show it: an LC peak with the purity and library-match
// figures of its spectra.
#pragma once

#include <iterator>
#include <model/data/PeakFieldRow.h>
#include <model/data/Purity.h>
#include <vector>

struct PeakPDA : PeakFieldRow
{
    static constexpr ModelFields::Computed kFields[] = {
        {30690, "PURITY_ANGLE", 3}, {30691, "PURITY_THRESHOLD", 3}, {30702, "LAMBDA_MAX", 1},
        {30694, "MATCH_ANGLE", 3},  {30695, "MATCH_THRESHOLD", 3},  {30701, "MATCH_HIT", 0},
    };
    // Positions in kFields.
    enum Value
    {
        kPurityAngle,
        kPurityThreshold,
        kLambdaMax,
        kMatchAngle,
        kMatchThreshold,
        kMatchHit
    };
    ModelFields::ComputedValues<std::size(kFields)> pda;
    // One entry per spectrum of the peak, from its start to its end; empty when processing measured
    // no purity.
    std::vector<Purity> purity;

    PeakPDA() { kindFields = &PeakPDA::GetFieldDefs; }
    static const FieldDefs& GetFieldDefs();

    const std::vector<Purity>& GetPurityRefs() const { return purity; }
    int GetNumPDASpectra() const { return int(purity.size()); }
};
