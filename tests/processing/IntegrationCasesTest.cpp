// Chromatograms that trip simple integration rules, integrated through the façade as the review and the
// method wizard do: dips, a step of the baseline, a baseline that changes its slope beside a peak, an
// unequal valley, clusters, a dip in a tail, a forced baseline on a curved flank, an exact top, an
// unusable peak width, and the parameters proposed from the data.
#include "BenchRun.h"
#include "ProcessingFixture.h"
#include "SyntheticRuns.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/Proc.h>
#include <processing/core/Status.h>

namespace {

// Synthetic chromatograms with known peaks go through Proc::Integrate and
// Proc::EstimateIntegration, and the peaks found are held against the construction. run() builds a
// ten-minute trace and adds any extra baseline after the peaks and noise are generated;
// integrate() puts a width, a threshold and events into a method and hands back the façade's
// status. Peak areas come back in signal times seconds, so the tests divide them by
// kSecondsPerMinute before comparing them with the generator's areas, which are per minute.
kwtest::SyntheticChromatogram run(double offset, double noise, std::vector<kwtest::AnalyticPeak> peaks,
                                  double (*baseline)(double) = nullptr)
{
    kwtest::SyntheticChromatogram s;
    s.points = 12000; // 10 minutes at 20 Hz
    s.offset = offset;
    s.noise = noise;
    s.peaks = std::move(peaks);
    s.generate();
    // Without a baseline function the loop ends at once. The baseline goes into both series, so
    // that clean stays the noise-free form of values.
    for (std::size_t k = 0; baseline && k < s.points; ++k) {
        s.clean[k] += baseline(s.time(k));
        s.values[k] += baseline(s.time(k));
    }
    return s;
}

// Parameters not set here keep their defaults. The result belongs to the caller, who can therefore
// check what a refused call left in it.
int integrate(const kwtest::SyntheticChromatogram& s, double width, double threshold, Result& result,
              IntEvents events = {})
{
    ProcMethParams params;
    params.intParam.peakWidth = width;
    params.intParam.threshold = threshold;
    params.intParam.events = std::move(events);
    // The chromatogram and the method are temporaries that live until this full expression ends,
    // which is long enough for the call but no longer.
    return Proc::Integrate(proctest::ChromOf(s), result, *proctest::MethodWith(params));
}

} // namespace

TEST(IntegrationCases, PeaksComeOutAsTheirConstructionSays)
{
    struct Case
    {
        const char* name;
        kwtest::SyntheticChromatogram chromatogram;
        double width, threshold;
        // Expected areas in signal times minutes, in order of time; empty where the trace must
        // give no peak, and then the tolerance is not used.
        std::vector<double> areas;
        double tolerance; // relative
    };
    // Each peak is given as area, apex time and sigma. The step case climbs by 400 around 3 min,
    // from 100 to 500. The sloping baselines bend 0.5 min from the apex at 5.0, five sigma away,
    // so the bend lies just outside the peak. In the unequal pair the drop line moves 53.33 from
    // the second peak to the first, and the sum stays 1000 + 700 = 1700.
    const std::vector<Case> cases = {
        {"a dip alone", run(700.0, 0.0, {{-1000.0, 5.0, 0.1}}), 0.5, 5.0, {}, 0.0},
        {"a peak after a dip",
         run(700.0, 0.0, {{-1000.0, 3.0, 0.1}, {1000.0, 7.0, 0.1}}),
         0.5,
         5.0,
         {1000.0},
         0.005},
        {"a peak after a dip, noisy",
         run(700.0, 2.0, {{-1000.0, 3.0, 0.1}, {1000.0, 7.0, 0.1}}),
         0.5,
         50.0,
         {1000.0},
         0.005},
        {"a peak after a step of the baseline",
         run(100.0, 0.0, {{1000.0, 7.0, 0.1}},
             [](double t) { return 200.0 * (1.0 + std::erf((t - 3.0) / 0.1)); }),
         0.5,
         5.0,
         {1000.0},
         0.005},
        {"baseline rising until 4.5 min",
         run(100.0, 0.3, {{10.0, 5.0, 0.1}}, [](double t) { return t < 4.5 ? 15.0 * (t - 4.5) : 0.0; }),
         0.5,
         20.0,
         {10.0},
         0.04},
        {"baseline falling after 5.5 min",
         run(100.0, 0.3, {{10.0, 5.0, 0.1}}, [](double t) { return t > 5.5 ? -15.0 * (t - 5.5) : 0.0; }),
         0.5,
         20.0,
         {10.0},
         0.04},
        // Split at the lowest sample, 5.165 min, as the noise-free signal splits.
        {"unequal pair",
         run(0.0, 0.0, {{1000.0, 5.0, 0.1}, {700.0, 5.27, 0.1}}),
         0.4,
         5.0,
         {1053.33, 646.67},
         0.002},
        {"a step of the baseline alone", kwtest::stepRun(0, 0.0), 0.5, 5.0, {}, 0.0},
        {"a step of the baseline alone, noisy", kwtest::stepRun(0, 2.0), 0.5, 50.0, {}, 0.0},
        {"four peaks after a step of the baseline",
         kwtest::stepRun(4, 0.5),
         0.5,
         5.0,
         {25.07, 25.07, 25.07, 25.07},
         0.01},
        {"a dip in the tail of a peak", kwtest::tailDipRun(-20.0, 4.5, 0.0), 0.2, 5.0, {313.3}, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result result;
        ASSERT_EQ(integrate(c.chromatogram, c.width, c.threshold, result), 0);
        // The count must be asserted before the loop indexes both lists. A failure here leaves the
        // whole test, so later cases do not run.
        ASSERT_EQ(result.peaks.size(), c.areas.size());
        for (std::size_t k = 0; k < c.areas.size(); ++k)
            EXPECT_NEAR(result.peaks[k].area / proctest::kSecondsPerMinute, c.areas[k],
                        c.tolerance * c.areas[k])
                << "peak " << k;
    }
}

// The ends of a forced baseline lie on the signal, also on a curved flank.
TEST(IntegrationCases, ForcedBaselineEndsOnTheSignal)
{
    // The apex is at 5.0 and sigma is 0.1, so the forced ends sit 1.5 sigma before it and 2 sigma
    // after it, at about 1345 and 590 on a signal with an offset of 50. The area above that
    // sloping chord is about 589, far from the peak's full 1000, so a baseline drawn at the offset
    // would fail.
    const kwtest::SyntheticChromatogram s = run(50.0, 0.0, {{1000.0, 5.0, 0.1}});
    Result result;
    ASSERT_EQ(integrate(s, 0.5, 5.0, result,
                        {{IntEvent::kForceBaselineOn, 4.85, 0.0}, {IntEvent::kForceBaselineOff, 5.2, 0.0}}),
              0);
    ASSERT_EQ(result.peaks.size(), 1u);
    const double expected = s.chordArea(s.trace().indexAt(4.85), s.trace().indexAt(5.2));
    EXPECT_NEAR(result.peaks[0].area / proctest::kSecondsPerMinute, expected, 0.002 * expected);
}

TEST(IntegrationCases, HeightAtTheApexAndUnusableWidths)
{
    const double sigma = 0.1;
    // A Gaussian's area is height times sigma times the root of 2 pi, so this area of about 250.66
    // gives a height of exactly 1000.
    const kwtest::SyntheticChromatogram s =
        run(0.0, 0.0, {{1000.0 * sigma * std::sqrt(2.0 * M_PI), 5.0, sigma}});
    Result result;
    ASSERT_EQ(integrate(s, 0.5, 5.0, result), 0);
    ASSERT_EQ(result.peaks.size(), 1u);
    EXPECT_NEAR(result.peaks[0].height, 1000.0, 1e-6);

    // The result of the accepted run is passed in again, so that the count below shows whether a
    // refusal cleared it. At 1200 samples a minute the width of 1e20 would be 1.2e23 samples, more
    // than a 64-bit integer holds.
    EXPECT_EQ(integrate(s, 20.0, 5.0, result), int(kw::proc::Status::TooFewPoints)); // longer than the run
    EXPECT_EQ(integrate(s, 1e20, 5.0, result), int(kw::proc::Status::TooFewPoints));
    EXPECT_EQ(result.peaks.size(), 1u); // unchanged
}

// A cluster's drop lines share its area and lose none of it, at every peak width.
TEST(IntegrationCases, ClustersKeepTheirArea)
{
    struct Case
    {
        int count;
        kwtest::Heights heights;
        double resolution;
    };
    for (const Case& c : {Case{3, kwtest::Heights::Falling, 1.0}, Case{12, kwtest::Heights::Mixed, 1.0},
                          Case{5, kwtest::Heights::Rising, 1.25}}) {
        const kwtest::SyntheticChromatogram s = kwtest::clusterRun(c.count, c.heights, c.resolution, 0.2);
        double truth = 0.0;
        for (const kwtest::AnalyticPeak& p : s.peaks)
            truth += p.area;
        for (double width : {0.3, 0.5, 0.8}) {
            SCOPED_TRACE(std::to_string(c.count) + " peaks at Rs " + std::to_string(c.resolution) +
                         ", width " + std::to_string(width));
            Result result;
            ASSERT_EQ(integrate(s, width, 5.0, result), 0);
            ASSERT_EQ(result.peaks.size(), s.peaks.size());
            double total = 0.0;
            for (const Peak& p : result.peaks)
                total += p.area / proctest::kSecondsPerMinute;
            // Only the sum is compared, because a drop line between overlapping peaks moves area
            // from one to its neighbour without changing the total.
            EXPECT_NEAR(total, truth, 0.005 * truth);
        }
    }
}

TEST(IntegrationCases, ProposedParametersFindThePeaksAndNoNoise)
{
    kwtest::SyntheticChromatogram s = proctest::ThreePeaks(10.0, 20.0, 30.0);
    double width = 0.0, threshold = 0.0, noise = 0.0;
    ASSERT_EQ(Proc::EstimateIntegration(proctest::ChromOf(s), 0.0, 8.0, width, threshold, noise), 0);
    EXPECT_NEAR(noise, s.noise, 0.1 * s.noise);
    // Four sigma is 0.16 min, so widths from 0.128 to 0.192 pass.
    EXPECT_NEAR(width, 4.0 * 0.04, 0.2 * 4.0 * 0.04); // the narrowest peak, σ = 0.04 min
    Result result;
    // The proposals go in unaltered; a fourth peak would mean that the threshold lets noise
    // through.
    ASSERT_EQ(integrate(s, width, threshold, result), 0);
    ASSERT_EQ(result.peaks.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(result.peaks[k].retentionTime, 2.0 * double(k + 1), 0.01);

    EXPECT_EQ(Proc::EstimateIntegration(proctest::ChromOf(s), 9.0, 12.0, width, threshold, noise),
              int(kw::proc::Status::TimeOutOfRange));
}

// Busy runs, noisy runs and whole counts get parameters that find their peaks of S/N 5 and more; values
// that are not numbers, or so large that their differences overflow, are refused.
TEST(IntegrationCases, ProposalsWorkOnBusyNoisyAndCountedRuns)
{
    BenchRun counts;
    counts.name = "whole counts";
    counts.chromatogram = kwtest::clusterRun(10, kwtest::Heights::Mixed, 1.25, 0.3);
    // Rounding can make neighbouring samples equal, with a difference of zero; the noise estimate
    // must still come out above 0.2. It has to happen before the list below, which copies the run.
    for (double& v : counts.chromatogram.values)
        v = std::round(v);
    for (const BenchRun& r : {BenchRun::busyRun(10, 1.25, 4), BenchRun::noisyRun(20, 3.0, 10.0, 4), counts}) {
        SCOPED_TRACE(r.name);
        const kwtest::SyntheticChromatogram& s = r.chromatogram;
        double width = 0.0, threshold = 0.0, noise = 0.0;
        ASSERT_EQ(Proc::EstimateIntegration(proctest::ChromOf(s), 0.0, s.trace().endTime(), width, threshold,
                                            noise),
                  0);
        EXPECT_GT(noise, 0.2);
        EXPECT_NEAR(width, r.narrowestBaseWidth(), 0.25 * r.narrowestBaseWidth());
        Result result;
        ASSERT_EQ(integrate(s, width, threshold, result), 0);
        std::vector<double> apexes;
        for (const Peak& p : result.peaks)
            apexes.push_back(p.retentionTime);
        // The retention times are matched with the run's true peaks, which sorts the found ones
        // into true and spurious.
        const Agreement a = score(r, apexes);
        EXPECT_EQ(a.spuriousPeaks, 0);
        int clear = 0;
        for (const kwtest::AnalyticPeak& p : s.peaks)
            clear += r.signalToNoise(p) >= 5.0;
        // Peaks below S/N 5 do not raise the number required: with 20 clear peaks, 18 must be
        // found.
        EXPECT_GE(a.truePeaks, 0.9 * clear);
    }

    kwtest::SyntheticChromatogram s = kwtest::clusterRun(3, kwtest::Heights::Mixed, 1.0, 0.2);
    for (double bad : {double(NAN), 1e308}) {
        // Every sample is overwritten, so nothing of the first pass is left for the second. With
        // 1e308 each value is finite, but the step from -1e308 is 2e308, beyond the largest double
        // of about 1.8e308, so a check of single values would not catch it.
        for (std::size_t k = 0; k < s.points; ++k)
            s.values[k] = k % 2 ? bad : -1e308;
        double width = 0.0, threshold = 0.0, noise = 0.0;
        EXPECT_EQ(Proc::EstimateIntegration(proctest::ChromOf(s), 0.0, 5.0, width, threshold, noise),
                  int(kw::proc::Status::InvalidArgument));
    }
}
