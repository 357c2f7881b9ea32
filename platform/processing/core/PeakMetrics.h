// Computes every result of a peak table from its geometry: retention time, height, area, area %, widths,
// plate count, USP tailing and resolution. Runs after automatic integration and after each manual edit.
#pragma once

#include "Peak.h"
#include "Trace.h"

#include <vector>

namespace kw::proc {

class PeakMetrics
{
public:
    static void compute(const Trace& trace, std::vector<Peak>& peaks);
};

} // namespace kw::proc
