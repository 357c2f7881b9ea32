// Finds peaks on the smoothed slope of the signal: a peak starts where the slope stays above the
// threshold, has its apex where the slope turns negative, and ends where the slope has come back within
// the threshold after the steep descent, or at a valley where the next peak rises before that.
// Bounds are then moved out along the tails while they are steeper than the baseline around the peak,
// so that the baseline anchors sit on the baseline rather than on the tail where the threshold was
// crossed. A fall below the baseline is a dip: it is no peak, and neither is the way back up out of it;
// a rise that never comes down is a step of the baseline and no peak either.
#pragma once

#include "EventSchedule.h"
#include "Peak.h"
#include "SmoothedSignal.h"

#include <vector>

namespace kw::proc {

class PeakDetector
{
public:
    // Appends the peaks in time order, with bounds, bound kinds and apex set. Peaks that share a valley
    // share the bound index and both carry BoundKind::Drop there.
    static void detect(const SmoothedSignal& signal, const EventSchedule& schedule, std::vector<Peak>& peaks);

    // Splits the peak that spans each forced drop time.
    static void applyDrops(const EventSchedule& schedule, std::vector<Peak>& peaks);
};

} // namespace kw::proc
