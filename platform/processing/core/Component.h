// A named component of the processing method: where to look for its peak and how to quantitate it.
#pragma once

#include <string>

namespace kw::proc {

enum class PeakChoice : int
{
    Nearest, // the peak closest to the expected retention time
    Largest, // the largest peak by area inside the window
};

struct Component
{
    std::string name;
    double retentionTime = 0.0;
    double windowAbsolute = 0.0; // ± time units
    double windowPercent = 0.0;  // ± percent of the expected retention time, added to the absolute window
    PeakChoice choice = PeakChoice::Nearest;
    // Relative retention: when set, the expected time is scaled by how far the found reference peak
    // moved from its own expected time.
    int reference = -1;
    // Internal standard: when set, the component is calibrated and quantitated on the ratio of its
    // response to that component's response, and on the ratio of their amounts.
    int internalStandard = -1;
    bool useHeight = false; // response is peak height instead of area
};

} // namespace kw::proc
