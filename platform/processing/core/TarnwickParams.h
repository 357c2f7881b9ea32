// The parameters of the second detector family (integration algorithms 1 and 2): detection on the
// curvature of the signal instead of its slope, inside an integration window.
#pragma once

namespace kw::proc {

struct TarnwickParams
{
    double peakWidth = 0.5; // expected width at base, time units; sets the smoothing and the curvature span
    double threshold = 1.0; // curvature (signal per time unit²) a peak's core must exceed, downwards
    double minArea = 0.0;
    double minHeight = 0.0;
    // Only peaks whose apex lies in [windowStart, windowEnd] are kept; an end at or before the start
    // means the whole trace.
    double windowStart = 0.0;
    double windowEnd = 0.0;
};

} // namespace kw::proc
