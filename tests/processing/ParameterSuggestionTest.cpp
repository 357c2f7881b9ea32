// The integration parameters the review proposes from the data and from a picked peak.
#include "ProcessingFixture.h"

#include <gtest/gtest.h>
#include <processing/Proc.h>

namespace {

constexpr double kNone = -50000.0;

TEST(ParameterSuggestion, PeakWidthIsTheNarrowestPeaksBaseWidth)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    const Chrom2D chrom = proctest::ChromOf(trace);
    QString message;
    // A Gaussian is four standard deviations wide at base; the narrowest has 0.04 min.
    EXPECT_NEAR(Proc::ComputePeakWidth(chrom, true, 0.0, 8.0, message), 0.16, 0.2 * 0.16);
    Peak c;
    c.startTime = 5.7;
    c.endTime = 6.3;
    EXPECT_NEAR(Proc::ComputePeakWidth(chrom, c, message), 0.24, 0.2 * 0.24);
    EXPECT_TRUE(message.isEmpty());
}

TEST(ParameterSuggestion, NothingToMeasureAnswersUnsetWithTheReason)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    const Chrom2D chrom = proctest::ChromOf(trace);
    struct Case
    {
        double from, to;
    };
    // An empty range, one outside the data, and a quiet stretch without a peak.
    for (const Case& c : {Case{3.0, 3.0}, Case{20.0, 30.0}, Case{6.8, 7.9}}) {
        QString message;
        EXPECT_EQ(Proc::ComputePeakWidth(chrom, true, c.from, c.to, message), kNone) << c.from;
        EXPECT_FALSE(message.isEmpty()) << c.from;
    }
    double width = 0.0;
    QString message;
    EXPECT_EQ(Proc::ComputeThreshold(chrom, 6.8, 7.9, true, width, message), kNone);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(width, 0.0);
}

TEST(ParameterSuggestion, ThresholdsLetThePeaksThroughAndNotTheNoise)
{
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    const Chrom2D chrom = proctest::ChromOf(trace);
    QString message;
    // Without a width the threshold proposes one too.
    double width = 0.0;
    const double slope = Proc::ComputeThreshold(chrom, 0.0, 8.0, true, width, message);
    ASSERT_GT(slope, 0.0) << message.toStdString();
    EXPECT_NEAR(width, 0.16, 0.2 * 0.16);

    // Each detector finds the three peaks with its proposed threshold, and no more.
    for (int algorithm : {0, 2}) {
        ProcMethParams params = proctest::ThreePeakParams(trace);
        params.intAlgorithm = algorithm;
        double w = 0.25;
        const double threshold = Proc::ComputeThreshold(chrom, 0.0, 8.0, algorithm == 0, w, message);
        ASSERT_GT(threshold, 0.0) << algorithm;
        EXPECT_EQ(w, 0.25);
        params.intParam.threshold = threshold;
        params.tarnwick.peakWidth = 0.25;
        params.tarnwick.threshold = threshold;
        Result result;
        ASSERT_EQ(Proc::Integrate(chrom, result, *proctest::MethodWith(params)), 0);
        EXPECT_EQ(result.peaks.size(), 3u) << algorithm;
    }
}

TEST(ParameterSuggestion, LimitsFromAPeakKeepIt)
{
    Peak peak;
    peak.area = 200.0;
    peak.height = 50.0;
    QString message;
    const double area = Proc::ComputeMinArea(peak, message);
    const double height = Proc::ComputeMinHeight(peak, message);
    EXPECT_GT(area, 0.5 * peak.area);
    EXPECT_LT(area, peak.area);
    EXPECT_GT(height, 0.5 * peak.height);
    EXPECT_LT(height, peak.height);
    EXPECT_TRUE(message.isEmpty());

    EXPECT_EQ(Proc::ComputeMinArea(Peak(), message), kNone);
    EXPECT_FALSE(message.isEmpty());
}

} // namespace
