// Integration parameters proposed from the data: on runs whose peaks are known, the proposed width is
// the base width of the narrowest peak and the proposed threshold lets no noise through.
#include "BenchRun.h"

#include <gtest/gtest.h>
#include <processing/core/Integrator.h>
#include <processing/core/ParameterEstimator.h>

using namespace kw::proc;

namespace {

// A Gaussian's base width, between its inflection tangents.
double narrowestBaseWidth(const kwtest::SyntheticChromatogram& s)
{
    double sigma = INFINITY;
    for (const kwtest::AnalyticPeak& p : s.peaks)
        sigma = std::min(sigma, p.sigma);
    return 4.0 * sigma;
}

// The benchmark's run, and one of few narrow peaks on a steeper drift with more noise.
std::vector<BenchRun> runs()
{
    BenchRun narrow;
    narrow.name = "narrow peaks";
    kwtest::SyntheticChromatogram& s = narrow.chromatogram;
    s.points = 24000;
    s.offset = 30.0;
    s.drift = -2.0;
    s.noise = 1.0;
    s.seed = 11;
    for (int k = 0; k < 12; ++k)
        s.peaks.push_back({300.0 + 150.0 * k, 1.5 + 1.5 * k, 0.02 + 0.002 * (k % 4), 0.0});
    s.generate();
    return {BenchRun::hplcRun(), narrow};
}

} // namespace

TEST(ParameterEstimator, ProposesTheNarrowestWidthAndAThresholdAboveTheNoise)
{
    for (const BenchRun& r : runs()) {
        SCOPED_TRACE(r.name);
        const kwtest::SyntheticChromatogram& s = r.chromatogram;
        ParameterEstimate e;
        ASSERT_EQ(ParameterEstimator::estimate(s.trace(), s.startTime, s.trace().endTime(), e), Status::Ok);
        EXPECT_NEAR(e.noise, s.noise, 0.1 * s.noise);
        EXPECT_NEAR(e.peakWidth, narrowestBaseWidth(s), 0.2 * narrowestBaseWidth(s));
        EXPECT_EQ(e.peaks, int(s.peaks.size()));

        IntegrationParams params;
        params.peakWidth = e.peakWidth;
        params.threshold = e.threshold;
        std::vector<Peak> found;
        ASSERT_EQ(Integrator::integrate(s.trace(), params, found), Status::Ok);
        std::vector<double> apexes;
        for (const Peak& p : found)
            apexes.push_back(p.retentionTime);
        const Agreement a = score(r, apexes);
        EXPECT_EQ(a.truePeaks, int(s.peaks.size()));
        EXPECT_EQ(a.spuriousPeaks, 0);
    }
}

TEST(ParameterEstimator, NoiseAloneGivesAThresholdButNoWidth)
{
    kwtest::SyntheticChromatogram s;
    s.points = 6000;
    s.offset = 5.0;
    s.noise = 0.5;
    s.generate();
    ParameterEstimate e;
    ASSERT_EQ(ParameterEstimator::estimate(s.trace(), 1.0, 4.0, e), Status::Ok);
    EXPECT_NEAR(e.noise, 0.5, 0.05);
    EXPECT_GT(e.threshold, 0.0);
    EXPECT_EQ(e.peaks, 0);
    EXPECT_EQ(e.peakWidth, 0.0);

    EXPECT_EQ(ParameterEstimator::estimate(s.trace(), 4.0, 1.0, e), Status::InvalidArgument);
    EXPECT_EQ(ParameterEstimator::estimate(s.trace(), NAN, 1.0, e), Status::InvalidArgument);
    EXPECT_EQ(ParameterEstimator::estimate(s.trace(), 20.0, 30.0, e), Status::TimeOutOfRange);
    EXPECT_EQ(ParameterEstimator::estimate(s.trace(), 1.0, 1.01, e), Status::TooFewPoints);
}
