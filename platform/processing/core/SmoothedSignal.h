// Running sums over a trace, so that a moving average or a smoothed slope of any width costs O(1) at any
// point. Detection, baseline anchoring and manual edits all read the signal through it: anchors on a
// noisy baseline then sit on the local mean instead of on a single noisy sample.
#pragma once

#include "ScratchBuffer.h"
#include "Trace.h"

#include <cstddef>

namespace kw::proc {

// Value at index of the least-squares parabola through the samples within ±half; near the ends of the
// trace the window narrows to stay centred. Unlike a mean it does not lift a valley, flatten a top or
// move off a curved flank, so points on curved signal are anchored here.
double parabolaAt(const Trace& trace, std::size_t index, std::size_t half);
// The sample from `from` to `to` where parabolaAt(·, half) is lowest, the first of equals. The window's
// sums slide along instead of being summed afresh at every sample, so a search over a stretch as wide
// as the window costs as much as one value.
std::size_t lowestParabola(const Trace& trace, std::size_t from, std::size_t to, std::size_t half);

class SmoothedSignal
{
public:
    explicit SmoothedSignal(const Trace& trace);

    const Trace& trace() const { return m_trace; }
    std::size_t size() const { return m_trace.size(); }

    // Mean of the samples within ±half of index, clamped to the trace. This and the slope are read at
    // every sample and at every bound, so they are inline.
    double mean(std::size_t index, std::size_t half) const
    {
        const std::size_t n = m_trace.size();
        const std::size_t lo = index > half ? index - half : 0;
        const std::size_t hi = index + half + 1 < n ? index + half + 1 : n;
        return (m_sums[hi] - m_sums[lo]) / double(hi - lo) + m_offset;
    }
    double level(std::size_t index, std::size_t half) const { return parabolaAt(m_trace, index, half); }
    // Slope (signal per time unit) between the means ±span away, each averaged over ±half.
    double slope(std::size_t index, std::size_t half, std::size_t span) const
    {
        const std::size_t n = m_trace.size();
        const std::size_t lo = index > span ? index - span : 0;
        const std::size_t hi = index + span < n ? index + span : n - 1;
        if (hi == lo)
            return 0.0;
        return (mean(hi, half) - mean(lo, half)) / (double(hi - lo) * m_trace.interval);
    }
    // The same where index ± (span + half) lies inside the trace, without the clamping: the hot path of
    // detection.
    // scale is slopeScale(half, span), taken out of the loop.
    double interiorSlope(std::size_t index, std::size_t half, std::size_t span, double scale) const
    {
        const double* s = m_sums;
        const std::size_t hi = index + span, lo = index - span;
        return ((s[hi + half + 1] - s[hi - half]) - (s[lo + half + 1] - s[lo - half])) * scale;
    }
    double slopeScale(std::size_t half, std::size_t span) const
    {
        return 1.0 / (double(2 * half + 1) * double(2 * span) * m_trace.interval);
    }
    // Sum of every sample less the first; not finite when a sample is not (or the sum overflows).
    double total() const { return m_sums[m_trace.size()]; }
    // Trapezoid integral of the samples from index `from` to index `to` (signal × time).
    double trapezoid(std::size_t from, std::size_t to) const;

private:
    Trace m_trace;
    double m_offset = 0.0;
    // The sums are as long as the trace and are needed again for the next trace the thread integrates.
    ScratchBuffer<double> m_buffer;
    const double* m_sums = nullptr; // the buffer's data: m_sums[k] = Σ (values[j] - offset) for j < k
};

} // namespace kw::proc
