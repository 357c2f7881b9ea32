// Running sums over a trace, so that a moving average or a smoothed slope of any width costs O(1) at any
// point. Detection, baseline anchoring and manual edits all read the signal through it: anchors on a
// noisy baseline then sit on the local mean instead of on a single noisy sample.
#pragma once

#include "Trace.h"

#include <cstddef>
#include <vector>

namespace kw::proc {

class SmoothedSignal
{
public:
    explicit SmoothedSignal(const Trace& trace);

    const Trace& trace() const { return m_trace; }
    std::size_t size() const { return m_trace.size(); }

    // Mean of the samples within ±half of index, clamped to the trace.
    double mean(std::size_t index, std::size_t half) const;
    // Value at index of the least-squares parabola through the samples within ±half. Unlike the mean it
    // does not lift a valley or flatten a top, so points on curved signal are anchored here.
    double level(std::size_t index, std::size_t half) const;
    // Slope (signal per time unit) between the means ±span away, each averaged over ±half.
    double slope(std::size_t index, std::size_t half, std::size_t span) const;

private:
    Trace m_trace;
    std::vector<double> m_sums; // m_sums[k] = values[0] + ... + values[k-1]
};

} // namespace kw::proc
