// The sliding parabola gives what the parabola taken afresh at every sample gives, inside the trace and
// at its ends, on a large detector offset.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/SmoothedSignal.h>
#include <random>
#include <vector>

using kw::proc::Trace;

namespace {

std::vector<double> noisyRamp(std::size_t n, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> noise(0.0, 3.0);
    std::vector<double> y(n);
    for (std::size_t k = 0; k < n; ++k)
        y[k] = 1e5 + 0.01 * double(k) + 50.0 * std::sin(double(k) / 7.0) + noise(rng);
    return y;
}

} // namespace

TEST(SmoothedSignal, TheLowestParabolaIsTheLowestOfTheValuesTakenOneByOne)
{
    const std::vector<double> y = noisyRamp(300, 7);
    const Trace trace{0.0, 1.0, y};
    struct Case
    {
        std::size_t from, to, half;
    };
    // Stretches inside the trace, at either end where the window narrows, narrower than the window, and
    // of one sample.
    for (const Case c : {Case{100, 200, 12}, Case{0, 60, 12}, Case{250, 299, 12}, Case{0, 299, 40},
                         Case{140, 150, 40}, Case{5, 9, 1}, Case{120, 120, 6}, Case{0, 299, 200}}) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << " ±" << c.half);
        double low = INFINITY;
        for (std::size_t k = c.from; k <= c.to; ++k)
            low = std::min(low, kw::proc::parabolaAt(trace, k, c.half));
        const std::size_t got = kw::proc::lowestParabola(trace, c.from, c.to, c.half);
        ASSERT_GE(got, c.from);
        ASSERT_LE(got, c.to);
        EXPECT_NEAR(kw::proc::parabolaAt(trace, got, c.half), low, 1e-6);
    }
}
