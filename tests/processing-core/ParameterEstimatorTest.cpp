// Integration parameters proposed from the data: on runs whose peaks are known, the proposed width is
// the base width of the narrowest peak and the proposed threshold finds the peaks and lets no noise
// through, on busy runs, noisy runs and a detector's whole counts alike.
#include "BenchRun.h"
#include "SyntheticRuns.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/Integrator.h>
#include <processing/core/ParameterEstimator.h>

using namespace kw::proc;

namespace {

// The benchmark's run, one of few narrow peaks on a steeper drift with more noise, busy and noisy runs,
// and a cluster of ten in whole counts.
std::vector<BenchRun> runs()
{
    BenchRun narrow;
    narrow.name = "narrow peaks";
    // A reference into narrow, so the settings below land in the run that is later copied into the
    // list.
    kwtest::SyntheticChromatogram& s = narrow.chromatogram;
    s.points = 24000;
    s.offset = 30.0;
    s.drift = -2.0;
    s.noise = 1.0;
    s.seed = 11;
    // Twelve peaks from 1.5 to 18 min with areas from 300 to 1950. Sigma cycles through 0.020,
    // 0.022, 0.024 and 0.026, so the narrowest base width belongs to k = 0, 4 and 8.
    for (int k = 0; k < 12; ++k)
        s.peaks.push_back({300.0 + 150.0 * k, 1.5 + 1.5 * k, 0.02 + 0.002 * (k % 4), 0.0});
    s.generate();

    BenchRun counts;
    counts.name = "ten at resolution 1.25 in whole counts";
    counts.chromatogram = kwtest::clusterRun(10, kwtest::Heights::Mixed, 1.25, 0.3);
    // Only values are rounded and clean stays exact, so noiseIn sees the rounding as noise.
    // Rounding to whole counts adds a variance of 1/12: a standard deviation of 0.3 would grow to
    // √(0.09 + 0.083) = 0.42.
    for (double& v : counts.chromatogram.values)
        v = std::round(v);

    BenchRun cluster;
    cluster.name = "ten at resolution 1.25, S/N 10 to 33";
    cluster.chromatogram = kwtest::clusterRun(10, kwtest::Heights::Rising, 1.25, 1.0);

    std::vector<BenchRun> all = {BenchRun::hplcRun(), narrow, counts, cluster};
    // Three seeds for each random kind, so that a proposal does not pass by one lucky arrangement;
    // with the four runs above that makes thirteen.
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        all.push_back(BenchRun::busyRun(10, 1.0, seed));
        all.push_back(BenchRun::busyRun(20, 1.25, seed));
        all.push_back(BenchRun::noisyRun(20, 3.0, 10.0, seed));
    }
    return all;
}

// The noise the samples carry on the baseline, rounding to whole counts included.
double noiseIn(const kwtest::SyntheticChromatogram& s)
{
    // Root mean square about the known clean signal, taken only where that signal lies within 1e-3
    // of the baseline, so peaks do not enter. No mean is estimated, hence the division by the full
    // count. Without a single baseline sample the result is NaN, and the comparisons made with it
    // fail.
    double squares = 0.0;
    std::size_t count = 0;
    for (std::size_t k = 0; k < s.points; ++k)
        if (std::abs(s.clean[k] - s.baselineAt(s.time(k))) < 1e-3) {
            squares += (s.values[k] - s.clean[k]) * (s.values[k] - s.clean[k]);
            ++count;
        }
    return std::sqrt(squares / double(count));
}

} // namespace

TEST(ParameterEstimator, ProposalsFindThePeaksOfBusyNoisyAndCountedRuns)
{
    for (const BenchRun& r : runs()) {
        SCOPED_TRACE(r.name + ", seed " + std::to_string(r.chromatogram.seed));
        const kwtest::SyntheticChromatogram& s = r.chromatogram;
        ParameterEstimate e;
        ASSERT_EQ(ParameterEstimator::estimate(s.trace(), s.startTime, s.trace().endTime(), e), Status::Ok);
        EXPECT_NEAR(e.noise, noiseIn(s), 0.1 * noiseIn(s));
        EXPECT_NEAR(e.peakWidth, r.narrowestBaseWidth(), 0.25 * r.narrowestBaseWidth());

        // Only the two proposed values are set and the rest keeps its defaults, so what the
        // integrator finds depends on the proposals alone.
        IntegrationParams params;
        params.peakWidth = e.peakWidth;
        params.threshold = e.threshold;
        std::vector<Peak> found;
        ASSERT_EQ(Integrator::integrate(s.trace(), params, found), Status::Ok);
        std::vector<double> apexes;
        for (const Peak& p : found)
            apexes.push_back(p.retentionTime);
        // No false peak is tolerated in any run, whereas the count below lets some true ones go
        // missing. A lower threshold would help that count and fail here.
        EXPECT_EQ(score(r, apexes).spuriousPeaks, 0);
        int clear = 0, clearFound = 0;
        for (const kwtest::AnalyticPeak& truth : s.peaks) {
            // Peaks too faint to be demanded are left out of the count; finding one of them does
            // no harm.
            if (r.signalToNoise(truth) < 5.0)
                continue;
            ++clear;
            // A true peak counts as found when some apex lies within two sigma of its own, for
            // example 0.04 min for sigma 0.02. any_of adds 0 or 1.
            clearFound += std::any_of(found.begin(), found.end(), [&](const Peak& p) {
                return std::abs(p.retentionTime - truth.apexTime()) < 2.0 * truth.sigma;
            });
        }
        // Nine in ten must be found: at least 18 of 20 clear peaks, or 9 of 10.
        EXPECT_GE(clearFound, 0.9 * clear) << "of " << clear << " peaks of S/N 5 or more";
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
    // Noise alone is not a failure: the status is Ok, noise and threshold are usable, and zero
    // peaks with a width of 0.0 mean that no width could be proposed. Callers have to look for
    // that before integrating with it.
    EXPECT_EQ(e.peaks, 0);
    EXPECT_EQ(e.peakWidth, 0.0);
}

TEST(ParameterEstimator, RefusesWhatItCannotMeasure)
{
    kwtest::SyntheticChromatogram s = kwtest::clusterRun(3, kwtest::Heights::Mixed, 1.0, 0.2);
    const double end = s.trace().endTime();
    ParameterEstimate e;
    EXPECT_EQ(ParameterEstimator::estimate(s.trace(), 4.0, 1.0, e), Status::InvalidArgument);
    EXPECT_EQ(ParameterEstimator::estimate(s.trace(), NAN, 1.0, e), Status::InvalidArgument);
    EXPECT_EQ(ParameterEstimator::estimate(s.trace(), end + 1.0, end + 2.0, e), Status::TimeOutOfRange);
    // The window is valid and inside the run, but 0.01 min holds too few samples to tell noise
    // from signal.
    EXPECT_EQ(ParameterEstimator::estimate(s.trace(), 1.0, 1.01, e), Status::TooFewPoints);

    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        double (*value)(std::size_t);
    };
    // In the third case each sample is finite, so looking at the samples one by one would let it
    // through; 1e308 − (−1e308) = 2e308 exceeds the largest double, about 1.8e308, and becomes
    // infinite.
    const std::vector<Case> cases = {
        {"a NaN", [](std::size_t k) { return k == 500 ? NAN : 1.0; }},
        {"an infinity", [](std::size_t k) { return k == 500 ? -INFINITY : 1.0; }},
        {"±1e308, whose differences overflow", [](std::size_t k) { return k % 2 ? 1e308 : -1e308; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t k = 0; k < s.points; ++k)
            s.values[k] = c.value(k);
        // A leftover value from an earlier call: a refused estimate must reset the result, so that
        // old numbers cannot pass for new ones.
        e.noise = 1.0;
        EXPECT_EQ(ParameterEstimator::estimate(s.trace(), 0.0, end, e), Status::InvalidArgument);
        EXPECT_EQ(e.noise, 0.0);
        EXPECT_EQ(e.peakWidth, 0.0);
    }
}
