// The results related to a result in its family, in a fixed order: its sub-results, then (unless it is a
// plain sub-result) a GPCV result's viscometry companion, then its light-scattering companion followed by
// that companion's grouped results, or else its own grouped results.
#pragma once

#include <model/data/Results.h>

// `out` is emptied first and does not own what it receives; duplicates are not filtered.
void CollectRelatedResults(const Result* result, Results& out);
