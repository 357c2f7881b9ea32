// Where integration puts a peak's bounds and baseline on signals that trip simple rules: dips below the
// baseline, a drift that changes under a peak's tail, unequal valleys, curved flanks, exact tops.
#include "SyntheticRuns.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/Integrator.h>
#include <processing/core/ManualIntegration.h>

using namespace kw::proc;
using kwtest::AnalyticPeak;
using kwtest::SyntheticChromatogram;

namespace {

IntegrationParams paramsOf(double width, double threshold, std::vector<TimedEvent> events = {})
{
    IntegrationParams p;
    p.peakWidth = width;
    p.threshold = threshold;
    p.events = std::move(events);
    return p;
}

// Ten minutes at 20 Hz.
SyntheticChromatogram run(double offset, double noise, std::vector<AnalyticPeak> peaks)
{
    SyntheticChromatogram s;
    s.points = 12000;
    s.offset = offset;
    s.noise = noise;
    s.peaks = std::move(peaks);
    s.generate();
    return s;
}

// Adds a baseline that is not straight: f(t) on top of the clean and noisy values.
template <class F> void addBaseline(SyntheticChromatogram& s, F f)
{
    for (std::size_t k = 0; k < s.points; ++k) {
        s.clean[k] += f(s.time(k));
        s.values[k] += f(s.time(k));
    }
}

std::size_t lowestBetween(const SyntheticChromatogram& s, double from, double to)
{
    std::size_t best = std::size_t(std::lround(from / s.interval));
    for (std::size_t k = best; s.time(k) <= to; ++k)
        if (s.clean[k] < s.clean[best])
            best = k;
    return best;
}

} // namespace

// Refractive-index and conductivity detectors show dips below the baseline. The way back up out of a
// dip is no peak, and a real peak after it keeps its own area.
TEST(IntegratorBaseline, DipsStartNoPeak)
{
    struct Case
    {
        const char* name;
        double noise, threshold;
        std::vector<AnalyticPeak> peaks;
        std::vector<double> areas;
    };
    const std::vector<Case> cases = {
        {"a dip alone", 0.0, 5.0, {{-1000.0, 5.0, 0.1}}, {}},
        {"a peak after a dip", 0.0, 5.0, {{-1000.0, 3.0, 0.1}, {1000.0, 7.0, 0.1}}, {1000.0}},
        {"a peak after a dip, noisy", 2.0, 50.0, {{-1000.0, 3.0, 0.1}, {1000.0, 7.0, 0.1}}, {1000.0}},
        {"a tail that runs into a dip",
         0.0,
         5.0,
         {{1000.0, 4.0, 0.1}, {-1000.0, 4.45, 0.1}, {500.0, 7.0, 0.1}},
         {1000.0, 500.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SyntheticChromatogram s = run(700.0, c.noise, c.peaks);
        std::vector<Peak> found;
        ASSERT_EQ(Integrator::integrate(s.trace(), paramsOf(0.5, c.threshold), found), Status::Ok);
        ASSERT_EQ(found.size(), c.areas.size());
        for (std::size_t k = 0; k < found.size(); ++k)
            EXPECT_NEAR(found[k].area, c.areas[k], 0.06 * c.areas[k]) << "peak " << k;
        if (c.areas.size() == 1) {
            EXPECT_NEAR(found[0].area, c.areas[0], 0.005 * c.areas[0]);
        }
    }
}

// A rise that never comes down (a step of the baseline) is not a peak, with or without peaks after it,
// and does not take in the peaks that follow.
TEST(IntegratorBaseline, AStepOfTheBaselineIsNoPeak)
{
    struct Case
    {
        int laterPeaks;
        double noise, width, threshold;
    };
    const std::vector<Case> cases = {
        {0, 0.0, 0.2, 5.0},  {0, 0.0, 0.5, 5.0},  {0, 0.0, 1.0, 50.0}, {0, 0.5, 0.5, 5.0},
        {0, 2.0, 0.5, 50.0}, {0, 2.0, 1.0, 5.0},  {4, 0.0, 0.2, 5.0},  {4, 0.0, 1.0, 5.0},
        {4, 0.5, 0.5, 5.0},  {4, 2.0, 0.5, 50.0}, {4, 2.0, 1.0, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.laterPeaks) + " peaks after, noise " + std::to_string(c.noise) +
                     ", width " + std::to_string(c.width) + ", threshold " + std::to_string(c.threshold));
        const SyntheticChromatogram s = kwtest::stepRun(c.laterPeaks, c.noise);
        std::vector<Peak> found;
        ASSERT_EQ(Integrator::integrate(s.trace(), paramsOf(c.width, c.threshold), found), Status::Ok);
        ASSERT_EQ(found.size(), s.peaks.size());
        const double tolerance = 0.005 + 0.01 * c.noise; // S/N 8 at the largest noise
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_NEAR(found[k].area, s.peaks[k].area, tolerance * s.peaks[k].area) << "peak " << k;
            EXPECT_NEAR(found[k].tailing, 1.0, 0.05) << "peak " << k;
        }
    }

    // A smooth step with a resolved peak after it.
    SyntheticChromatogram s = run(100.0, 0.0, {{1000.0, 7.0, 0.1}});
    addBaseline(s, [](double t) { return 200.0 * (1.0 + std::erf((t - 3.0) / 0.1)); });
    std::vector<Peak> found;
    ASSERT_EQ(Integrator::integrate(s.trace(), paramsOf(0.5, 5.0), found), Status::Ok);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found.back().area, 1000.0, 5.0);
    EXPECT_NEAR(found.back().retentionTime, 7.0, s.interval);
    EXPECT_GT(found.back().startTime, 6.0);
}

// A dip cut into the tail of a large peak (the negative system peak of a refractive-index detector) ends
// no peak early and leaves no peak behind it: the way back up to the tail is part of the tail.
TEST(IntegratorBaseline, ADipInATailLeavesNoPeakBehind)
{
    for (double area : {-5.0, -20.0, -50.0})
        for (double at : {4.35, 4.5})
            for (double noise : {0.0, 0.5})
                for (const auto& [width, threshold] :
                     {std::pair{0.2, 5.0}, std::pair{0.2, 50.0}, std::pair{0.5, 5.0}, std::pair{0.5, 50.0}}) {
                    SCOPED_TRACE("dip of " + std::to_string(area) + " at " + std::to_string(at) + ", noise " +
                                 std::to_string(noise) + ", width " + std::to_string(width) + ", threshold " +
                                 std::to_string(threshold));
                    const SyntheticChromatogram s = kwtest::tailDipRun(area, at, noise);
                    IntegrationParams params = paramsOf(width, threshold);
                    params.minHeight = 20.0 * noise; // the noise bumps of the low threshold
                    std::vector<Peak> found;
                    ASSERT_EQ(Integrator::integrate(s.trace(), params, found), Status::Ok);
                    ASSERT_EQ(found.size(), 1u);
                    EXPECT_NEAR(found[0].retentionTime, s.peaks[0].apexTime(), 0.01);
                    // What the dip takes from the tail, and the tail after it when the dip ends the peak.
                    EXPECT_NEAR(found[0].area, s.peaks[0].area, 0.1 * s.peaks[0].area);
                }
}

// Where a level is not reached inside a peak, the figure that needs it is not measurable: the second of
// a pair at resolution 0.8, whose half height lies in its larger neighbour, has no half-height width,
// plate count, tailing or resolution; the first has its half-height width, but its 5 % level on the back
// lies in the second, so no tailing either.
TEST(IntegratorBaseline, FiguresWhoseLevelLiesInTheNeighbourAreNotMeasurable)
{
    const SyntheticChromatogram s =
        run(10.0, 0.0, {AnalyticPeak::gauss(100.0, 5.0, 0.1), AnalyticPeak::gauss(35.0, 5.32, 0.1)});
    std::vector<Peak> found;
    ASSERT_EQ(Integrator::integrate(s.trace(), paramsOf(0.4, 5.0), found), Status::Ok);
    ASSERT_EQ(found.size(), 2u);
    ASSERT_EQ(found[1].code(), "VB");
    EXPECT_NEAR(found[0].widthHalf, 2.3548 * 0.1, 0.01);
    EXPECT_GT(found[0].plates, 0.0);
    EXPECT_TRUE(std::isnan(found[0].tailing));
    EXPECT_TRUE(std::isnan(found[1].widthHalf));
    EXPECT_TRUE(std::isnan(found[1].plates));
    EXPECT_TRUE(std::isnan(found[1].tailing));
    EXPECT_TRUE(std::isnan(found[1].resolution));
    EXPECT_GT(found[1].height, 0.0);
    EXPECT_GT(found[1].area, 0.0);
}

// The walks out from the threshold crossings stop where the signal meets the baseline around the peak,
// also where that baseline changes its slope just outside the peak.
TEST(IntegratorBaseline, BoundsStopWhereThePeakLeavesTheBaseline)
{
    struct Case
    {
        const char* name;
        double (*baseline)(double);
        bool kinkBefore; // the kink lies before the peak (else after it)
    };
    const std::vector<Case> cases = {
        {"rising until 4.5 min", [](double t) { return t < 4.5 ? 15.0 * (t - 4.5) : 0.0; }, true},
        {"falling after 5.5 min", [](double t) { return t > 5.5 ? -15.0 * (t - 5.5) : 0.0; }, false},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            SyntheticChromatogram s;
            s.points = 12000;
            s.offset = 100.0;
            s.noise = 0.3;
            s.seed = seed;
            s.peaks = {{10.0, 5.0, 0.1}};
            s.generate();
            addBaseline(s, c.baseline);
            std::vector<Peak> found;
            ASSERT_EQ(Integrator::integrate(s.trace(), paramsOf(0.5, 20.0), found), Status::Ok);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_NEAR(found[0].area, 10.0, 0.4);
            EXPECT_NEAR(found[0].tailing, 1.0, 0.1); // a symmetric peak
            if (c.kinkBefore)
                EXPECT_GT(found[0].startTime, 4.5);
            else
                EXPECT_LT(found[0].endTime, 5.5);
        }
    }
}

// The drop line of an unequal pair stands on the lowest sample of the valley and splits the area as the
// noise-free signal does.
TEST(IntegratorBaseline, DropLineAtTheLowestPointOfTheValley)
{
    const SyntheticChromatogram s = run(0.0, 0.0, {{1000.0, 5.0, 0.1}, {700.0, 5.27, 0.1}});
    std::vector<Peak> found;
    ASSERT_EQ(Integrator::integrate(s.trace(), paramsOf(0.4, 5.0), found), Status::Ok);
    ASSERT_EQ(found.size(), 2u);
    const std::size_t valley = lowestBetween(s, 5.0, 5.27);
    EXPECT_EQ(found[0].code(), "BV");
    EXPECT_NEAR(found[0].endTime, s.time(valley), 1.01 * s.interval);
    EXPECT_NEAR(found[0].area, s.cleanArea(0, valley), 0.002 * found[0].area);
    EXPECT_NEAR(found[1].area, s.cleanArea(valley, s.points - 1), 0.002 * found[1].area);
}

// The ends of a forced baseline and of a peak added by hand lie on the signal, also on a curved flank.
TEST(IntegratorBaseline, ForcedAndManualBoundsLieOnTheSignal)
{
    const SyntheticChromatogram s = run(50.0, 0.0, {{1000.0, 5.0, 0.1}});
    auto chordArea = [&](double from, double to) {
        return s.chordArea(s.trace().indexAt(from), s.trace().indexAt(to));
    };
    for (const auto& [from, to] : {std::pair{4.85, 5.2}, std::pair{4.8, 5.1}, std::pair{4.9, 5.25}}) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        std::vector<Peak> found;
        ASSERT_EQ(Integrator::integrate(s.trace(),
                                        paramsOf(0.5, 5.0,
                                                 {{EventKind::ForceBaselineOn, from, 0.0},
                                                  {EventKind::ForceBaselineOff, to, 0.0}}),
                                        found),
                  Status::Ok);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].code(), "FF");
        EXPECT_NEAR(found[0].area, chordArea(from, to), 0.002 * found[0].area);

        std::vector<Peak> manual;
        ASSERT_EQ(ManualIntegration(s.trace(), 0.5).add(manual, from, to), Status::Ok);
        EXPECT_NEAR(manual[0].area, chordArea(from, to), 0.002 * manual[0].area);
    }
}

// The height of a peak with a sample on its apex is never below that sample by more than the noise;
// the half-height width and the plate count follow it.
TEST(IntegratorBaseline, HeightReachesTheApexSample)
{
    for (double noise : {0.0, 1.0}) {
        SCOPED_TRACE("noise " + std::to_string(noise));
        const double sigma = 0.1;
        const SyntheticChromatogram s =
            run(0.0, noise, {{1000.0 * sigma * std::sqrt(2.0 * M_PI), 5.0, sigma}});
        std::vector<Peak> found;
        ASSERT_EQ(Integrator::integrate(s.trace(), paramsOf(0.5, noise > 0.0 ? 100.0 : 5.0), found),
                  Status::Ok);
        ASSERT_EQ(found.size(), 1u);
        const double highest = *std::max_element(s.values.begin(), s.values.end());
        EXPECT_GE(found[0].height, highest - std::max(noise, 1e-9 * highest));
        EXPECT_NEAR(found[0].height, 1000.0, noise > 0.0 ? 2.0 : 1e-6);
        EXPECT_NEAR(found[0].widthHalf, 2.0 * std::sqrt(2.0 * std::log(2.0)) * sigma,
                    noise > 0.0 ? 0.002 : 5e-4);
    }
}

// Two peaks with baseline between them are resolved: each returns to the baseline, no drop line.
TEST(IntegratorBaseline, PeaksWithBaselineBetweenAreResolved)
{
    const SyntheticChromatogram s = run(0.0, 0.0, {{100.0, 5.0, 0.05}, {100.0, 5.5, 0.05}});
    std::vector<Peak> found;
    ASSERT_EQ(Integrator::integrate(s.trace(), paramsOf(0.2, 5.0), found), Status::Ok);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].code(), "BB");
    EXPECT_EQ(found[1].code(), "BB");
    EXPECT_NEAR(found[0].area, 100.0, 0.01);
    EXPECT_NEAR(found[1].area, 100.0, 0.01);
}
