#include "Smoothing.h"

#include <algorithm>
#include <new>

namespace kw::proc {

namespace {

// A running window sum makes every window O(1) whatever the width, without a buffer as long as the
// trace (fresh memory of that size costs more than the arithmetic). The sum is taken afresh every
// kMovingSumRefresh samples so that rounding cannot build up along a long trace.
constexpr std::size_t kMovingSumRefresh = 4096;

double windowMean(std::span<const double> in, std::size_t i, std::size_t h)
{
    double sum = 0.0;
    for (std::size_t k = i - h; k <= i + h; ++k)
        sum += in[k];
    return sum / double(2 * h + 1);
}

void movingAverage(std::span<const double> in, std::size_t half, std::vector<double>& out)
{
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n && (i < half || i + half >= n); ++i)
        out[i] = windowMean(in, i, std::min({half, i, n - 1 - i}));
    for (std::size_t i = n - std::min(n, half); i < n; ++i)
        out[i] = windowMean(in, i, std::min({half, i, n - 1 - i}));
    const double width = double(2 * half + 1);
    double sum = 0.0;
    for (std::size_t i = half; i + half < n; ++i) {
        if ((i - half) % kMovingSumRefresh == 0)
            sum = windowMean(in, i, half) * width;
        else
            sum += in[i + half] - in[i - half - 1];
        out[i] = sum / width;
    }
}

// The smoothing weights of a quadratic fit over 2m + 1 points: 3(3m² + 3m − 1 − 5j²) / ((2m − 1)(2m + 1)(2m +
// 3)).
std::vector<double> savitzkyGolayWeights(std::size_t m)
{
    const double md = double(m);
    const double norm = (2 * md - 1) * (2 * md + 1) * (2 * md + 3);
    std::vector<double> w(m + 1);
    for (std::size_t j = 0; j <= m; ++j)
        w[j] = 3.0 * (3 * md * md + 3 * md - 1 - 5 * double(j * j)) / norm;
    return w;
}

void savitzkyGolay(std::span<const double> in, std::size_t half, std::vector<double>& out)
{
    const std::size_t n = in.size();
    std::vector<std::vector<double>> weights(half + 1);
    for (std::size_t m = 1; m <= half; ++m)
        weights[m] = savitzkyGolayWeights(m);
    const auto smoothAt = [&](std::size_t i, std::size_t m) {
        const std::vector<double>& w = weights[m];
        double v = w[0] * in[i];
        for (std::size_t j = 1; j <= m; ++j)
            v += w[j] * (in[i - j] + in[i + j]);
        out[i] = v;
    };
    // The ends, where the window narrows, apart from the run of full windows between them: the inner
    // loop then has a fixed length, which the compiler unrolls (library searches smooth every spectrum).
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t m = std::min({half, i, n - 1 - i});
        if (m == half && i + half < n) {
            for (; i + half < n; ++i)
                smoothAt(i, half);
            --i;
        } else if (m == 0) {
            out[i] = in[i];
        } else {
            smoothAt(i, m);
        }
    }
}

} // namespace

Status Smoothing::smooth(std::span<const double> in, SmoothingFilter filter, int width,
                         std::vector<double>& out)
{
    if (width < 0 || (filter != SmoothingFilter::MovingAverage && filter != SmoothingFilter::SavitzkyGolay))
        return Status::InvalidArgument;
    try {
        out.resize(in.size());
        const std::size_t half = std::size_t(width) / 2;
        if (width < 3 || in.size() < 3) {
            std::copy(in.begin(), in.end(), out.begin());
            return Status::Ok;
        }
        if (filter == SmoothingFilter::MovingAverage)
            movingAverage(in, half, out);
        else
            savitzkyGolay(in, half, out);
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        out.clear();
        return Status::OutOfMemory;
    }
}

} // namespace kw::proc
