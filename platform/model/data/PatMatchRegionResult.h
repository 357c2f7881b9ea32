// A pattern-match region of a result as the pattern tables show it: the method's region and how well
// the chromatogram matched the reference in it.
#pragma once

#include <iterator>
#include <model/data/ModelFields.h>
#include <model/data/PatMatchRegion.h>

struct PatMatchRegionResult : PatMatchRegion
{
    static constexpr ModelFields::Computed kFields[] = {
        {31590, "MATCH", 2},
        {31591, "SHIFT", 3},
        {31592, "SCALE", 4},
    };
    ModelFields::ComputedValues<std::size(kFields)> computed;

    static const FieldDefs& GetFieldDefs();
};
