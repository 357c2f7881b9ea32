// Integration parameters at the start of the run; the timed events change them along the run.
#pragma once

#include "TimedEvent.h"

#include <vector>

namespace kw::proc {

struct IntegrationParams
{
    double peakWidth = 0.5; // expected width at base, time units; sets smoothing and derivative span
    double threshold = 1.0; // slope a peak must exceed to start, signal units per time unit
    double minArea = 0.0;   // smaller peaks are merged into a neighbour or dropped
    double minHeight = 0.0;
    bool valleyToValley = false;
    bool skim = false;       // tangential skims of riders on the front or tail of a larger peak
    double skimRatio = 10.0; // parent height / rider height at or above which a rider is skimmed
    std::vector<TimedEvent> events;
};

} // namespace kw::proc
