// Integration parameters proposed from the data, for a method that has none yet: the noise of the
// baseline, a slope threshold the noise does not reach, and the peak width of the narrowest peak that
// stands clearly above the noise.
#pragma once

#include "Status.h"
#include "Trace.h"

namespace kw::proc {

struct ParameterEstimate
{
    double noise = 0.0;     // standard deviation of the signal about its local baseline, signal units
    double threshold = 0.0; // slope threshold, signal units per time unit
    double peakWidth = 0.0; // width at base of the narrowest significant peak, time units
    int peaks = 0;          // significant peaks the width was taken from; 0 leaves peakWidth unset
};

class ParameterEstimator
{
public:
    // Looks at the part of the trace from fromTime to toTime. TimeOutOfRange when that part lies outside
    // the trace, TooFewPoints when it holds too few samples to tell noise from signal. A positive
    // thresholdWidth gives the threshold for that peak width instead of the one found.
    static Status estimate(const Trace& trace, double fromTime, double toTime, ParameterEstimate& out,
                           double thresholdWidth = 0.0);
};

} // namespace kw::proc
