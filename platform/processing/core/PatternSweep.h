// Finding a pattern reference in a chromatogram: the shift and the stretch in time that best lay the
// reference over the chromatogram, and where the reference's marked times then fall. A reference time u
// appears in the chromatogram at
//
//   t = scale·u + shift
//
// The fit maximises the correlation coefficient of the two signals over the times both cover, so that
// neither the detector's response nor its offset enters. It searches a coarse grid of scales and shifts
// on a thinned copy of both runs first (the correlation of chromatograms has many local maxima), then
// refines the best grid point on a finer copy.
#pragma once

#include "Status.h"
#include "Trace.h"

#include <span>
#include <vector>

namespace kw::proc {

struct SweepLimits
{
    double maxShift = 1.0;     // minutes either way
    double maxStretch = 0.05;  // relative, either way
    double minOverlap = 0.5;   // of the reference's span that must lie inside the chromatogram
};

struct SweepFit
{
    double shift = 0.0; // minutes
    double scale = 1.0;
    double correlation = 0.0;
    std::vector<double> times; // the marked reference times in the chromatogram, in the order given

    // The chromatogram time of a reference time, and back.
    double toChrom(double referenceTime) const { return scale * referenceTime + shift; }
    double toReference(double chromTime) const { return (chromTime - shift) / scale; }
};

// InvalidArgument for empty traces or unusable limits; NoSignal when either run is flat or they overlap
// too little anywhere in the limits.
Status calcSweep(const Trace& reference, const Trace& chrom, std::span<const double> markedTimes,
                 const SweepLimits& limits, SweepFit& out);

} // namespace kw::proc
