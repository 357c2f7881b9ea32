#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <views/CurveDecimator.h>
#include <views/MDC.h>
#include <views/PlotAxis.h>

namespace {
// The same noisy points twice: with their x listed, and evenly sampled, read in place from `samples`.
struct Curves
{
    std::shared_ptr<std::vector<double>> samples;
    std::vector<CurveDecimator> both;
};

Curves randomCurves(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<double> x(n), y(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = 0.01 * static_cast<double>(i);
        y[i] = noise(rng);
    }
    Curves curves{std::make_shared<std::vector<double>>(y), {}};
    curves.both.emplace_back(std::move(x), std::move(y));
    curves.both.emplace_back(0.0, 0.01, curves.samples);
    return curves;
}
} // namespace

TEST(CurveDecimator, MinMaxOfAnyRangeMatchesAFullScan)
{
    const Curves curves = randomCurves(5003, 7);
    for (const CurveDecimator& c : curves.both) {
        std::mt19937 rng(3);
        for (int k = 0; k < 500; ++k) {
            size_t a = rng() % c.Size(), b = rng() % c.Size();
            if (a > b) {
                std::swap(a, b);
            }
            ++b;
            size_t lo = 0, hi = 0;
            c.MinMax(a, b, lo, hi);
            const auto [mn, mx] = std::minmax_element(c.Y().begin() + a, c.Y().begin() + b);
            ASSERT_EQ(c.Y()[lo], *mn) << a << ".." << b;
            ASSERT_EQ(c.Y()[hi], *mx) << a << ".." << b;
        }
    }
}

// Every column keeps its extremes, so the drawn line covers exactly what the data covers; evenly sampled
// points decimate as the same points listed do.
TEST(CurveDecimator, EachColumnKeepsItsExtremesAndFewPoints)
{
    const Curves curves = randomCurves(200000, 11);
    const double x0 = 100.0, x1 = 1100.0;
    const int columns = 400;
    std::vector<std::vector<uint32_t>> decimated;
    for (const CurveDecimator& c : curves.both) {
        std::vector<uint32_t>& out = decimated.emplace_back();
        c.Decimate(x0, x1, columns, out);
        EXPECT_LE(out.size(), size_t(4 * columns + 2));
        EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
        const double width = (x1 - x0) / columns;
        for (int col = 0; col < columns; col += 37) {
            size_t a = 0, b = 0;
            c.Range(x0 + col * width, x0 + (col + 1) * width, a, b);
            // The column's points are those at or above its left edge and below its right one.
            for (b = a; b < c.Size() && c.X(b) < x0 + (col + 1) * width;) {
                ++b;
            }
            const auto [mn, mx] = std::minmax_element(c.Y().begin() + a, c.Y().begin() + b);
            bool hasMin = false, hasMax = false;
            for (const uint32_t i : out) {
                hasMin = hasMin || (i >= a && i < b && c.Y()[i] == *mn);
                hasMax = hasMax || (i >= a && i < b && c.Y()[i] == *mx);
            }
            EXPECT_TRUE(hasMin && hasMax) << "column " << col;
        }
        // One point beyond each edge continues the line out of the plot.
        EXPECT_LT(c.X(out.front()), x0);
        EXPECT_GT(c.X(out.back()), x1);
        double y = 0.0;
        ASSERT_TRUE(c.YAt(0.015, y));
        EXPECT_DOUBLE_EQ(y, 0.5 * (c.Y()[1] + c.Y()[2]));
    }
    EXPECT_EQ(decimated[0], decimated[1]);
}

// Samples read in place are never kept alive: the curve tells when they are gone or moved, and never
// reads them then.
TEST(CurveDecimator, ReadInPlaceIsLiveWhileTheSamplesStayPut)
{
    auto samples = std::make_shared<std::vector<double>>(std::vector<double>{1.0, 3.0, 2.0});
    samples->reserve(4);
    const CurveDecimator curve(2.0, 0.5, samples);
    EXPECT_EQ(curve.Y().data(), samples->data()) << "read in place, not copied";
    EXPECT_DOUBLE_EQ(curve.X(2), 3.0);
    EXPECT_TRUE(curve.Live());
    (*samples)[1] = 4.0; // written in place: the same buffer, still readable
    EXPECT_TRUE(curve.Live());
    samples->push_back(5.0); // grown in place: the curve read three values
    EXPECT_FALSE(curve.Live());
    *samples = std::vector<double>(64, 1.0); // replaced: another buffer
    EXPECT_FALSE(curve.Live());
    const CurveDecimator again(0.0, 1.0, samples);
    EXPECT_TRUE(again.Live());
    samples.reset();
    EXPECT_FALSE(again.Live());
    EXPECT_TRUE(CurveDecimator({1.0}, {2.0}).Live()) << "points the curve owns";
}

TEST(CurveDecimator, RefusesMismatchedLengths)
{
    EXPECT_THROW(CurveDecimator({1.0, 2.0}, {1.0}), std::invalid_argument);
}

TEST(PlotAxis, StepsAreOneTwoOrFiveTimesAPowerOfTen)
{
    struct Case
    {
        double range;
        int maxTicks;
        double step;
    };
    for (const Case c : {Case{10.0, 10, 1.0}, Case{10.0, 4, 5.0}, Case{1.0, 6, 0.2}, Case{0.037, 5, 0.01},
                         Case{123456.0, 5, 50000.0}, Case{3.0, 20, 0.2}}) {
        EXPECT_DOUBLE_EQ(PlotAxis::NiceStep(c.range, c.maxTicks), c.step) << c.range << " / " << c.maxTicks;
    }
    const std::vector<double> ticks = PlotAxis::Ticks(-0.3, 1.05, 7);
    const std::vector<double> expected{-0.2, 0.0, 0.2, 0.4, 0.6, 0.8, 1.0};
    ASSERT_EQ(ticks.size(), expected.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i], expected[i], 1e-12);
    }
    EXPECT_EQ(PlotAxis::Label(2.5, 0.5, PlotAxis::FormatTime), CString("2.5"));
    EXPECT_EQ(PlotAxis::Label(4000.0, 1000.0, PlotAxis::FormatIntensity), CString("4000"));
    // Scientific labels keep a readable length, however fine the step.
    EXPECT_EQ(PlotAxis::Label(1.0e-300, 1.0e-301, PlotAxis::FormatIntensity), CString("1.0e-300"));
    EXPECT_EQ(PlotAxis::Label(2.0, 1.0e-16, PlotAxis::FormatIntensity), CString("2.000e+00"));
    EXPECT_EQ(PlotAxis::Label(2.5e6, 5.0e5, PlotAxis::FormatIntensity), CString("2.5e+06"));
}

// World to logical rounds halves away from zero, and holds values far outside, or not numbers at
// all, at an edge the device clips, so that they never overflow its integers.
TEST(MDC, WorldToLogicalRoundsHalvesAwayFromZeroAndHoldsWildValues)
{
    const MDC mdc(nullptr, CRect(0, 0, 100, 100), WorldRect{0.0, 100.0, 100.0, 0.0});
    struct Case
    {
        double x;
        int logical;
    };
    for (const Case c :
         {Case{2.5, 3}, Case{-2.5, -3}, Case{2.49, 2}, Case{-2.49, -2}, Case{0.0, 0}, Case{99.5, 100},
          Case{1e12, 100000000}, Case{-1e12, -100000000}, Case{std::nan(""), -100000000}}) {
        EXPECT_EQ(mdc.XToLogical(c.x), c.logical) << c.x;
    }
    EXPECT_EQ(mdc.YToLogical(97.5), 3); // y grows downwards from the world's top
}
