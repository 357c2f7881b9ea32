// Finding a pattern reference in a shifted, stretched copy of itself, and the alignment inside a region.
#include "SyntheticChromatogram.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/AlignmentTool.h>
#include <processing/core/PatternSweep.h>

using namespace kw::proc;
using kwtest::AnalyticPeak;
using kwtest::SyntheticChromatogram;

namespace {

// A 60-minute fingerprint of uneven peaks; the chromatogram is the same sample run on a column that
// elutes everything `scale` times later and `shift` minutes after that, on another detector offset.
SyntheticChromatogram fingerprint(double shift, double scale, double noise, double gain = 1.0)
{
    SyntheticChromatogram run;
    run.points = 60 * 1200;
    run.noise = noise;
    // A run with another gain also gets an offset, so matching the two has to work regardless of
    // height and baseline.
    run.offset = gain == 1.0 ? 0.0 : 3.0;
    // The gaps are irregular, so a wrong shift cannot bring all the peaks into line at once.
    const double centres[] = {4.1, 7.3, 9.0, 12.6, 15.2, 21.7, 22.4, 28.9, 33.3, 37.0, 41.8, 46.5, 52.1};
    // Sizes follow (7k mod 5) = 0, 2, 4, 1, 3, giving 20, 94, 168, 57 and 131 before the gain;
    // widths cycle through 0.04, 0.05 and 0.06. The width is stretched along with the time, as a
    // slower elution would do.
    for (std::size_t k = 0; k < std::size(centres); ++k)
        run.peaks.push_back(AnalyticPeak::gauss(gain * (20.0 + 37.0 * double((k * 7) % 5)),
                                                scale * centres[k] + shift, scale * (0.04 + 0.01 * double(k % 3))));
    run.generate();
    return run;
}

} // namespace

TEST(PatternSweep, FindsTheShiftAndStretchOfAChromatogramAndMapsTheMarkedTimes)
{
    const SyntheticChromatogram reference = fingerprint(0.0, 1.0, 0.0);
    struct Case
    {
        double shift, scale;
    };
    for (const Case c : {Case{0.30, 1.02}, Case{-0.45, 0.985}, Case{0.0, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "shift " << c.shift << " scale " << c.scale);
        const SyntheticChromatogram chrom = fingerprint(c.shift, c.scale, 0.5, 1.7);
        // Times marked on the reference; the fit returns where they fall in the chromatogram, in
        // the same order.
        const double marked[] = {10.0, 30.0};
        SweepFit fit;
        ASSERT_EQ(calcSweep(reference.trace(), chrom.trace(), marked, {}, fit), Status::Ok);
        EXPECT_NEAR(fit.shift, c.shift, 0.005);
        EXPECT_NEAR(fit.scale, c.scale, 0.001 * c.scale);
        EXPECT_GT(fit.correlation, 0.99);
        ASSERT_EQ(fit.times.size(), 2u);
        // With shift 0.30 and scale 1.02 the mark at 30 min moves to 30 · 1.02 + 0.30 = 30.90 min.
        EXPECT_NEAR(fit.times[1], 30.0 * c.scale + c.shift, 0.02);
        // toReference undoes the fitted mapping itself, so the round trip is exact to rounding
        // even though shift and scale are only close to the true ones.
        EXPECT_NEAR(fit.toReference(fit.times[0]), 10.0, 1e-9);
    }
}

TEST(PatternSweep, RefusesUnusableRunsAndLimits)
{
    const SyntheticChromatogram reference = fingerprint(0.0, 1.0, 0.0);
    const std::vector<double> flat(6000, 2.0);
    const Trace flatTrace{0.0, 0.01, flat};
    SweepFit fit;
    // A marker value: a refused sweep must leave the caller's fit as it was, which the last check
    // of this test confirms.
    fit.shift = 7.0;
    EXPECT_EQ(calcSweep(reference.trace(), Trace{}, {}, {}, fit), Status::InvalidArgument);
    EXPECT_EQ(calcSweep(reference.trace(), reference.trace(), {}, {.maxStretch = 0.7}, fit), Status::InvalidArgument);
    // A constant trace has no variation, so there is no correlation to maximise.
    EXPECT_EQ(calcSweep(reference.trace(), flatTrace, {}, {}, fit), Status::NoSignal);
    // A chromatogram that lies entirely before the reference overlaps it nowhere within the limits.
    const Trace early{-200.0, reference.interval, reference.values};
    EXPECT_EQ(calcSweep(reference.trace(), early, {}, {}, fit), Status::NoSignal);
    EXPECT_EQ(fit.shift, 7.0);
}

TEST(AlignmentTool, FitsTheInnerWindowAndMakesItsCurvesInPercentOfTheRegion)
{
    const SyntheticChromatogram reference = fingerprint(0.0, 1.0, 0.0);
    const SyntheticChromatogram chrom = fingerprint(0.30, 1.02, 0.0, 2.0);
    // A sweep that misses by 0.02 min: the inner window finds the rest.
    SweepFit sweep;
    // The chromatogram was made with a shift of 0.30, so this sweep leaves 0.30 − 0.28 = 0.02 min,
    // the figure value(1) must return.
    sweep.shift = 0.28;
    sweep.scale = 1.02;
    AlignmentTool tool;
    EXPECT_FALSE(tool.HasAlignment());
    // Init and CalcInner report 0 for success and 1 for failure, not a Status.
    ASSERT_EQ(tool.Init(reference.trace(), chrom.trace(), 20.0, 25.0, sweep), 0);
    ASSERT_TRUE(tool.HasAlignment());
    EXPECT_NEAR(tool.innerStart(), 20.0, 1e-3);
    EXPECT_NEAR(tool.innerEnd(), 25.0, 1e-3);
    EXPECT_NEAR(tool.value(1), 0.02, 0.001);
    EXPECT_GT(tool.value(2), 0.999);
    EXPECT_LT(tool.value(3), tool.value(2));
    // The chromatogram was made with gain 2.0, and its offset of 3.0 must not disturb the ratio.
    EXPECT_NEAR(tool.value(4), 2.0, 0.01);
    EXPECT_LT(tool.value(5), 0.5);
    const auto& c1 = tool.curve(1);
    // Curve 1 is scaled by its own lowest and highest point inside the region, so it touches both
    // 0 and 100.
    EXPECT_NEAR(*std::min_element(c1.y.begin(), c1.y.end()), 0.0, 1e-9);
    EXPECT_NEAR(*std::max_element(c1.y.begin(), c1.y.end()), 100.0, 1e-9);
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(tool.curve(c).x.size(), c1.x.size()) << "curve " << c;
    // Curve 4 is curve 1 minus curve 3 point by point, which makes sense only if all three share
    // one grid and one percent scale. ASSERT stops at the first mismatch instead of reporting each
    // point.
    for (std::size_t i = 0; i < c1.y.size(); ++i)
        ASSERT_NEAR(tool.curve(4).y[i], c1.y[i] - tool.curve(3).y[i], 1e-9);

    // The inner window narrowed to one peak; a window outside the region changes nothing.
    ASSERT_EQ(tool.CalcInner(22.0, 23.5, sweep), 0);
    EXPECT_NEAR(tool.innerStart(), 22.0, 1e-9);
    EXPECT_NEAR(tool.value(1), 0.02, 0.001);
    // 19.0 lies before the region's start at 20.0, and the next window is reversed. Both are
    // refused and the window from 22.0 stays in force.
    EXPECT_EQ(tool.CalcInner(19.0, 23.5, sweep), 1);
    EXPECT_EQ(tool.CalcInner(23.0, 22.0, sweep), 1);
    EXPECT_NEAR(tool.innerStart(), 22.0, 1e-9);
}

TEST(AlignmentTool, FailsOnARegionItCannotAlign)
{
    const SyntheticChromatogram reference = fingerprint(0.0, 1.0, 0.0);
    const SyntheticChromatogram chrom = fingerprint(0.30, 1.02, 0.0);
    SweepFit sweep;
    AlignmentTool tool;
    // Gives the tool an alignment to lose. Unlike a refused CalcInner, a failed Init must discard
    // what was there; the first case below tests that, the later ones start without an alignment.
    ASSERT_EQ(tool.Init(reference.trace(), chrom.trace(), 20.0, 25.0, sweep), 0);
    struct Case
    {
        const char* what;
        double start, end;
    };
    // The second region spans 0.002 min, a few samples at 1200 per minute. The run ends at 60 min,
    // and before the first peak at 4.1 min the noise-free reference is constant, so the last
    // region holds nothing to align.
    for (const Case c : {Case{"reversed", 25.0, 20.0}, Case{"too short", 20.0, 20.002},
                         Case{"after the run", 70.0, 80.0}, Case{"flat", 0.0, 2.0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tool.Init(reference.trace(), chrom.trace(), c.start, c.end, sweep), 1);
        EXPECT_FALSE(tool.HasAlignment());
        EXPECT_EQ(tool.innerStart(), AlignmentTool::kNone);
    }
}
