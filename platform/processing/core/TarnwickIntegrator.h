// Integration algorithms 1 and 2, the engine's second detector family. A peak is found where the
// curvature of the smoothed signal, (m(i+s) − 2 m(i) + m(i−s)) / (s·Δt)², stays below −threshold: that
// run is the peak's core and its highest sample the apex. The bounds go out from the apex while the
// smoothed signal keeps falling, so two peaks that touch share the valley between them.
// - Algorithm 1 (valley to valley): every peak has its own straight baseline between the signal at its
//   bounds.
// - Algorithm 2 (common baseline): peaks that touch form a cluster under one straight baseline from the
//   cluster's first start to its last end, parted by drop lines at the valleys.
// Peaks whose apex lies outside the window, and then those below the minimum area or height, are dropped.
#pragma once

#include "Peak.h"
#include "Status.h"
#include "TarnwickParams.h"
#include "Trace.h"

#include <vector>

namespace kw::proc {

class TarnwickIntegrator
{
public:
    // Replaces peaks with the trace's peaks in retention order; InvalidArgument for an algorithm other
    // than 1 or 2, a width or threshold that is not positive, or a sample that is not finite.
    static Status integrate(const Trace& trace, const TarnwickParams& params, int algorithm,
                            std::vector<Peak>& peaks);
    // The standard deviation of the curvature detection sees at the peak width for white noise of the
    // given standard deviation; a threshold for the family lies a few of these above zero.
    static double curvatureNoise(const Trace& trace, double peakWidth, double noise);
};

} // namespace kw::proc
