#include "SmoothedSignal.h"

#include <algorithm>

namespace kw::proc {

double parabolaAt(const Trace& trace, std::size_t index, std::size_t half)
{
    const std::size_t n = trace.size();
    half = std::min({half, index, n - 1 - index});
    if (half < 2) { // three points or fewer: their mean
        double sum = 0.0;
        for (std::size_t k = index - half; k <= index + half; ++k)
            sum += trace.values[k];
        return sum / double(2 * half + 1);
    }
    // Savitzky–Golay weights of the centre point for a quadratic over 2m + 1 points.
    const double m = double(half);
    const double norm = (2.0 * m + 3.0) * (2.0 * m + 1.0) * (2.0 * m - 1.0);
    const double constant = 3.0 * (3.0 * m * m + 3.0 * m - 1.0);
    double sum = 0.0;
    for (std::size_t k = index - half; k <= index + half; ++k) {
        const double j = double(k) - double(index);
        sum += (constant - 15.0 * j * j) * trace.values[k];
    }
    return sum / norm;
}

std::size_t lowestParabola(const Trace& trace, std::size_t from, std::size_t to, std::size_t half)
{
    const std::size_t n = trace.size();
    std::size_t best = from;
    double low = parabolaAt(trace, from, half);
    // Where the window is narrowed at an end of the trace, and where it is too short to slide, each value
    // is taken on its own.
    const std::size_t first = std::max(from + 1, half);
    const std::size_t last = n > half ? std::min(to, n - 1 - half) : 0;
    auto direct = [&](std::size_t a, std::size_t b) {
        for (std::size_t k = a; k <= b; ++k)
            if (const double v = parabolaAt(trace, k, half); v < low) {
                low = v;
                best = k;
            }
    };
    if (half < 2 || first > last) {
        direct(from + 1, to);
        return best;
    }
    direct(from + 1, first - 1);
    // Sums over the window of y, j·y and j²·y (j from the centre), less a reference level so that a
    // large detector offset does not swamp the curvature term.
    const double* y = trace.values.data();
    const double ref = y[first];
    const double h = double(half);
    double s0 = 0.0, s1 = 0.0, s2 = 0.0;
    for (std::size_t k = first - half; k <= first + half; ++k) {
        const double j = double(k) - double(first), v = y[k] - ref;
        s0 += v;
        s1 += j * v;
        s2 += j * j * v;
    }
    const double norm = (2.0 * h + 3.0) * (2.0 * h + 1.0) * (2.0 * h - 1.0);
    const double constant = 3.0 * (3.0 * h * h + 3.0 * h - 1.0);
    for (std::size_t c = first;; ++c) {
        if (const double v = (constant * s0 - 15.0 * s2) / norm + ref; v < low) {
            low = v;
            best = c;
        }
        if (c == last)
            break;
        const double out = y[c - half] - ref, in = y[c + half + 1] - ref;
        s0 += in - out;
        s1 += h * out + (h + 1.0) * in - s0;
        s2 += (h + 1.0) * (h + 1.0) * in - h * h * out - 2.0 * s1 - s0;
    }
    direct(last + 1, to);
    return best;
}

SmoothedSignal::SmoothedSignal(const Trace& trace)
    : m_trace(trace), m_offset(trace.values.empty() ? 0.0 : trace.values[0])
{
    // Every element is written below.
    double* sums = m_buffer.take(trace.size() + 1).data();
    m_sums = sums;
    // Sums relative to the first sample keep the running total small on a large detector offset.
    double sum = 0.0;
    sums[0] = 0.0;
    const double* y = trace.values.data();
    for (std::size_t k = 0; k < trace.size(); ++k) {
        sum += y[k] - m_offset;
        sums[k + 1] = sum;
    }
}

double SmoothedSignal::trapezoid(std::size_t from, std::size_t to) const
{
    if (to <= from)
        return 0.0;
    const double inner = m_sums[to + 1] - m_sums[from] + double(to - from + 1) * m_offset;
    return (inner - 0.5 * (m_trace.values[from] + m_trace.values[to])) * m_trace.interval;
}

} // namespace kw::proc
