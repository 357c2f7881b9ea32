// The two smoothing filters: what each keeps of a signal and what it removes.
#include "SyntheticChromatogram.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <processing/core/Smoothing.h>

namespace {

using kw::proc::Smoothing;
using kw::proc::SmoothingFilter;
using kw::proc::Status;

double noiseAbout(const std::vector<double>& values, const std::vector<double>& truth)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i)
        sum += (values[i] - truth[i]) * (values[i] - truth[i]);
    return std::sqrt(sum / double(values.size()));
}

TEST(Smoothing, BothFiltersKeepAParabolaTheAverageOnlyAStraightLine)
{
    // A parabola lies in the Savitzky–Golay filter's own family; a moving average lifts its curve by
    // a·(h² + h)/3 for half width h (here a = 1, h = 2: 2), but keeps a straight line exactly.
    std::vector<double> parabola(40), line(40);
    for (std::size_t i = 0; i < parabola.size(); ++i) {
        parabola[i] = double(i) * double(i);
        line[i] = 3.0 * double(i) - 7.0;
    }
    std::vector<double> out;
    ASSERT_EQ(Smoothing::smooth(parabola, SmoothingFilter::SavitzkyGolay, 5, out), Status::Ok);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], parabola[i], 1e-9) << i;
    ASSERT_EQ(Smoothing::smooth(parabola, SmoothingFilter::MovingAverage, 5, out), Status::Ok);
    EXPECT_NEAR(out[20], parabola[20] + 2.0, 1e-9);
    for (SmoothingFilter f : {SmoothingFilter::MovingAverage, SmoothingFilter::SavitzkyGolay}) {
        ASSERT_EQ(Smoothing::smooth(line, f, 15, out), Status::Ok);
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], line[i], 1e-9) << i;
    }
}

TEST(Smoothing, ReducesNoiseAndKeepsThePeakArea)
{
    kwtest::SyntheticChromatogram c;
    c.points = 2400;
    c.noise = 0.05;
    c.peaks = {kwtest::AnalyticPeak::gauss(10.0, 1.0, 0.05)};
    c.generate();
    const double before = noiseAbout(c.values, c.clean);
    for (SmoothingFilter f : {SmoothingFilter::MovingAverage, SmoothingFilter::SavitzkyGolay}) {
        SCOPED_TRACE(int(f));
        std::vector<double> out;
        ASSERT_EQ(Smoothing::smooth(c.values, f, 15, out), Status::Ok);
        ASSERT_EQ(out.size(), c.values.size());
        EXPECT_LT(noiseAbout(out, c.clean), before * 0.6);
        const double sumIn = std::accumulate(c.values.begin(), c.values.end(), 0.0);
        const double sumOut = std::accumulate(out.begin(), out.end(), 0.0);
        EXPECT_NEAR(sumOut, sumIn, std::abs(sumIn) * 1e-3);
    }
}

TEST(Smoothing, SmallWidthsCopyAndBadArgumentsAreRefused)
{
    const std::vector<double> in{1.0, 5.0, 2.0, 8.0};
    std::vector<double> out;
    for (int width : {0, 1, 2}) {
        ASSERT_EQ(Smoothing::smooth(in, SmoothingFilter::SavitzkyGolay, width, out), Status::Ok);
        EXPECT_EQ(out, in) << width;
    }
    EXPECT_EQ(Smoothing::smooth(in, SmoothingFilter::MovingAverage, -1, out), Status::InvalidArgument);
    EXPECT_EQ(Smoothing::smooth(in, SmoothingFilter(7), 5, out), Status::InvalidArgument);
    // The window narrows at the ends: the first and last samples stay as they are.
    ASSERT_EQ(Smoothing::smooth(in, SmoothingFilter::MovingAverage, 3, out), Status::Ok);
    EXPECT_EQ(out.front(), 1.0);
    EXPECT_EQ(out.back(), 8.0);
    EXPECT_DOUBLE_EQ(out[1], (1.0 + 5.0 + 2.0) / 3.0);
}

} // namespace
