#include "Smoothing.h"

#include <algorithm>
#include <new>

namespace kw::proc {

namespace {

// Running sums make every window O(1), whatever the width.
void movingAverage(std::span<const double> in, std::size_t half, std::vector<double>& out)
{
    const std::size_t n = in.size();
    std::vector<double> sums(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        sums[i + 1] = sums[i] + in[i];
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t h = std::min({half, i, n - 1 - i});
        out[i] = (sums[i + h + 1] - sums[i - h]) / double(2 * h + 1);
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
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t m = std::min({half, i, n - 1 - i});
        if (m == 0) {
            out[i] = in[i];
            continue;
        }
        const std::vector<double>& w = weights[m];
        double v = w[0] * in[i];
        for (std::size_t j = 1; j <= m; ++j)
            v += w[j] * (in[i - j] + in[i + j]);
        out[i] = v;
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
