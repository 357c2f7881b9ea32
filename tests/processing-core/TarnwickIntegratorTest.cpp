// Integration algorithms 1 and 2: the same peaks found on curvature, parted by their own baselines or
// under one common baseline.
#include "SyntheticChromatogram.h"

#include <gtest/gtest.h>
#include <processing/core/TarnwickIntegrator.h>

namespace {

using kw::proc::BoundKind;
using kw::proc::Status;
using kw::proc::TarnwickIntegrator;
using kw::proc::TarnwickParams;

kwtest::SyntheticChromatogram tarnwickFixture()
{
    // Two separated peaks and a pair that touch at a valley.
    kwtest::SyntheticChromatogram c;
    c.points = 6000;
    c.offset = 1.0;
    c.noise = 0.002;
    // The last two are 0.15 min or 5σ apart. Each adds about 0.3 halfway between them, so the
    // valley stays about 0.6 above the offset of 1, far more than the noise of 0.002.
    c.peaks = {kwtest::AnalyticPeak::gauss(10.0, 1.0, 0.03), kwtest::AnalyticPeak::gauss(5.0, 2.0, 0.03),
               kwtest::AnalyticPeak::gauss(8.0, 3.5, 0.03), kwtest::AnalyticPeak::gauss(6.0, 3.65, 0.03)};
    c.generate();
    return c;
}

TarnwickParams tarnwickParams()
{
    TarnwickParams p;
    p.peakWidth = 0.15;
    p.threshold = 200.0;
    return p;
}

TEST(TarnwickIntegrator, BothAlgorithmsFindEveryApexAndPartTouchingPeaksTheirOwnWay)
{
    const kwtest::SyntheticChromatogram c = tarnwickFixture();
    for (int algorithm : {1, 2}) {
        SCOPED_TRACE(algorithm);
        std::vector<kw::proc::Peak> peaks;
        ASSERT_EQ(TarnwickIntegrator::integrate(c.trace(), tarnwickParams(), algorithm, peaks), Status::Ok);
        ASSERT_EQ(peaks.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(peaks[k].retentionTime, c.peaks[k].apexTime(), 0.01) << k;
        // A lone peak: its area above the baseline, whichever way it is drawn.
        EXPECT_NEAR(peaks[0].area, c.peaks[0].area, c.peaks[0].area * 0.03);
        const kw::proc::Peak& left = peaks[2];
        const kw::proc::Peak& right = peaks[3];
        // Both peaks share one sample as their bound, so their areas leave neither a gap nor an
        // overlap.
        EXPECT_EQ(left.end, right.start);
        if (algorithm == 1) {
            EXPECT_EQ(left.endKind, BoundKind::ValleyBaseline);
            // The baseline ends on the measured, noisy sample, hence values and not clean, with no
            // tolerance beyond rounding.
            EXPECT_DOUBLE_EQ(left.baselineEnd, c.values[left.end]);
        } else {
            // The valley lies about 0.6 above the common baseline, so a margin of 0.3 tells this
            // construction clearly from a baseline drawn to the valley.
            EXPECT_EQ(left.endKind, BoundKind::Drop);
            EXPECT_LT(left.baselineEnd,
                      c.values[left.end] - 0.3); // the common baseline runs below the valley
        }
    }
}

TEST(TarnwickIntegrator, TheWindowAndTheMinimumsDropPeaks)
{
    const kwtest::SyntheticChromatogram c = tarnwickFixture();
    struct Case
    {
        const char* name;
        double windowStart, windowEnd, minHeight;
        std::size_t expected;
    };
    // Between 1.5 and 3.0 min lies only the peak at 2.0, and of the heights 10, 5, 8 and 6 just
    // two reach 7. The other two rows have an end no later than the start, so peaks at all times
    // count there.
    for (const Case& k : {Case{"window", 1.5, 3.0, 0.0, 1},
                          Case{"no window when the end is not after the start", 2.0, 2.0, 0.0, 4},
                          Case{"minimum height", 0.0, 0.0, 7.0, 2}}) {
        SCOPED_TRACE(k.name);
        TarnwickParams p = tarnwickParams();
        p.windowStart = k.windowStart;
        p.windowEnd = k.windowEnd;
        p.minHeight = k.minHeight;
        std::vector<kw::proc::Peak> peaks;
        ASSERT_EQ(TarnwickIntegrator::integrate(c.trace(), p, 1, peaks), Status::Ok);
        EXPECT_EQ(peaks.size(), k.expected);
    }
}

TEST(TarnwickIntegrator, RefusesOtherAlgorithmsAndParametersOutOfTheirDomain)
{
    const kwtest::SyntheticChromatogram c = tarnwickFixture();
    // Filled beforehand, so that the check for empty shows that a refused call clears old peaks.
    std::vector<kw::proc::Peak> peaks(3);
    EXPECT_EQ(TarnwickIntegrator::integrate(c.trace(), tarnwickParams(), 0, peaks), Status::InvalidArgument);
    EXPECT_TRUE(peaks.empty());
    TarnwickParams p = tarnwickParams();
    // The algorithm is a valid one here, so the refusal has to come from the width.
    p.peakWidth = 0.0;
    EXPECT_EQ(TarnwickIntegrator::integrate(c.trace(), p, 1, peaks), Status::InvalidArgument);
    // Parameters and algorithm are valid, which leaves the five samples as the reason to refuse.
    const std::vector<double> few(5, 1.0);
    EXPECT_EQ(TarnwickIntegrator::integrate({0.0, 1.0 / 1200.0, few}, tarnwickParams(), 2, peaks),
              Status::TooFewPoints);
}

} // namespace
