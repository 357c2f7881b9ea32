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
