// Each timed integration event changes integration only where it applies.
#include "SyntheticChromatogram.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <processing/core/Integrator.h>

using namespace kw::proc;
using kwtest::AnalyticPeak;
using kwtest::SyntheticChromatogram;

namespace {

// Builds a 20 min run, 24000 samples at 20 Hz, on a baseline that climbs from 10 to about 30. The
// fixed seed keeps the noise the same from run to run, so that exact lists of codes can be
// expected.
SyntheticChromatogram chromatogram(std::vector<AnalyticPeak> peaks, double noise = 0.5)
{
    SyntheticChromatogram s;
    s.points = 24000;
    s.offset = 10.0;
    s.drift = 1.0;
    s.noise = noise;
    s.seed = 11;
    s.peaks = std::move(peaks);
    s.generate();
    return s;
}

// The threshold follows from the run's own noise and drift: about 12.9 at noise 0.5, and 2, twice
// the drift, without noise.
IntegrationParams params(const SyntheticChromatogram& s, std::vector<TimedEvent> events)
{
    IntegrationParams p;
    p.peakWidth = 0.2;
    p.threshold = s.threshold(p.peakWidth);
    p.minHeight = 10.0;
    p.events = std::move(events);
    return p;
}

// Retention times, each replaced by the expected one it lies within 0.03 min of, for readable failures.
std::vector<double> times(const std::vector<Peak>& peaks, const std::vector<double>& expected)
{
    std::vector<double> out;
    for (const Peak& p : peaks) {
        // One entry for each peak found, so a missing or extra peak still makes the lists differ.
        // A match becomes the expected double itself, which lets callers compare with ==; the
        // expected times lie at least 0.1 min apart, so no more than one fits.
        out.push_back(p.retentionTime);
        for (double e : expected)
            if (std::abs(p.retentionTime - e) < 0.03)
                out.back() = e;
    }
    return out;
}

std::vector<std::string> codes(const std::vector<Peak>& peaks)
{
    std::vector<std::string> out;
    for (const Peak& p : peaks)
        out.push_back(p.code());
    return out;
}

} // namespace

TEST(TimedEvents, SwitchAndSetEventsActOnlyInTheirRange)
{
    // Peaks at 2, 5 and 8 min, a close pair at 11/11.2 and a tailing peak with a rider at 14/14.45,
    // another close pair at 17/17.2.
    const SyntheticChromatogram s = chromatogram(
        {AnalyticPeak::gauss(200, 2.0, 0.05), AnalyticPeak::gauss(40, 5.0, 0.05), AnalyticPeak::gauss(200, 8.0, 0.05), AnalyticPeak::gauss(500, 11.0, 0.05),
         AnalyticPeak::gauss(400, 11.2, 0.05), AnalyticPeak::tailing(2000, 14.0, 0.05, 0.08) /* apex 14.05 */, AnalyticPeak::gauss(60, 14.45, 0.04),
         AnalyticPeak::gauss(500, 17.0, 0.05), AnalyticPeak::gauss(400, 17.2, 0.05)});
    std::vector<Peak> plain;
    // The run without events is the reference. It is asserted, because the cases below would say
    // nothing if it were already off.
    ASSERT_EQ(Integrator::integrate(s.trace(), params(s, {}), plain), Status::Ok);
    const std::vector<double> plainTimes{2.0, 5.0, 8.0, 11.0, 11.2, 14.05, 14.45, 17.0, 17.2};
    ASSERT_EQ(times(plain, plainTimes), plainTimes);
    ASSERT_EQ(codes(plain), (std::vector<std::string>{"BB", "BB", "BB", "BV", "VB", "BV", "VB", "BV", "VB"}));

    // Each case lists the peaks of the whole run and not just the changed one, so an event that
    // acts outside its range fails too.
    struct Case
    {
        const char* name;
        // A setting holds until the next event of its kind. A minimum height of 100 from 4 min
        // drops the peak of 40, and going back to 10 at 13 min keeps the rider of 60. The
        // threshold goes back at 6 min for the sake of the peak at 8, whose steepest slope, about
        // 2430, is also below 3000.
        std::vector<TimedEvent> events;
        // The forced drop at 8.1 min adds a time of 8.1: the signal falls from there on, so the
        // later part is highest at its start.
        std::vector<double> times;
        // Valley to valley shows as v in place of V, a skimmed rider as TT, and a bound on a
        // forced baseline as F.
        std::vector<std::string> codes;
    };
    // The rider's area is 60 · 0.04 · √(2π), about 6 and so under the minimum of 15; it joins the
    // tailing peak, which then reads BB. The heights stand at 2000 / 60, about 33, so a skim ratio
    // of 10 skims the rider and 50 does not. The forced baseline starts and ends 10σ away from the
    // last pair, where the signal is back on the baseline.
    const std::vector<Case> cases = {
        {"inhibit hides the peak at 5",
         {{EventKind::InhibitOn, 4.0, 0}, {EventKind::InhibitOff, 6.0, 0}},
         {2.0, 8.0, 11.0, 11.2, 14.05, 14.45, 17.0, 17.2},
         {"BB", "BB", "BV", "VB", "BV", "VB", "BV", "VB"}},
        {"minimum height from 4 min drops the small peak, not the large ones",
         {{EventKind::SetMinHeight, 4.0, 100.0}, {EventKind::SetMinHeight, 13.0, 10.0}},
         {2.0, 8.0, 11.0, 11.2, 14.05, 14.45, 17.0, 17.2},
         {"BB", "BB", "BV", "VB", "BV", "VB", "BV", "VB"}},
        {"minimum area merges a small peak into its neighbour",
         {{EventKind::SetMinArea, 13.0, 15.0}, {EventKind::SetMinArea, 15.0, 0.0}},
         {2.0, 5.0, 8.0, 11.0, 11.2, 14.05, 17.0, 17.2},
         {"BB", "BB", "BB", "BV", "VB", "BB", "BV", "VB"}},
        {"threshold raised from 4 min hides the small peak",
         {{EventKind::SetThreshold, 4.0, 3000.0}, {EventKind::SetThreshold, 6.0, s.threshold(0.2)}},
         {2.0, 8.0, 11.0, 11.2, 14.05, 14.45, 17.0, 17.2},
         {"BB", "BB", "BV", "VB", "BV", "VB", "BV", "VB"}},
        {"valley to valley for the first pair only",
         {{EventKind::ValleyOn, 10.0, 0}, {EventKind::ValleyOff, 12.0, 0}},
         {2.0, 5.0, 8.0, 11.0, 11.2, 14.05, 14.45, 17.0, 17.2},
         {"BB", "BB", "BB", "Bv", "vB", "BV", "VB", "BV", "VB"}},
        {"skim for the rider only",
         {{EventKind::SkimOn, 13.0, 10.0}, {EventKind::SkimOff, 15.0, 0}},
         {2.0, 5.0, 8.0, 11.0, 11.2, 14.05, 14.45, 17.0, 17.2},
         {"BB", "BB", "BB", "BV", "VB", "BB", "TT", "BV", "VB"}},
        {"a skim ratio above the height ratio keeps the drop line",
         {{EventKind::SkimOn, 13.0, 50.0}, {EventKind::SkimOff, 15.0, 0}},
         {2.0, 5.0, 8.0, 11.0, 11.2, 14.05, 14.45, 17.0, 17.2},
         {"BB", "BB", "BB", "BV", "VB", "BV", "VB", "BV", "VB"}},
        {"forced drop splits the peak at 8",
         {{EventKind::ForceDrop, 8.1, 0}},
         {2.0, 5.0, 8.0, 8.1, 11.0, 11.2, 14.05, 14.45, 17.0, 17.2},
         {"BB", "BB", "BV", "VB", "BV", "VB", "BV", "VB", "BV", "VB"}},
        {"forced baseline under the last pair",
         {{EventKind::ForceBaselineOn, 16.5, 0}, {EventKind::ForceBaselineOff, 17.7, 0}},
         {2.0, 5.0, 8.0, 11.0, 11.2, 14.05, 14.45, 17.0, 17.2},
         {"BB", "BB", "BB", "BV", "VB", "BV", "VB", "FV", "VF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Peak> found;
        ASSERT_EQ(Integrator::integrate(s.trace(), params(s, c.events), found), Status::Ok);
        EXPECT_EQ(times(found, c.times), c.times);
        EXPECT_EQ(codes(found), c.codes);
    }
}

TEST(TimedEvents, ChangedAreasFollowTheirConstruction)
{
    const SyntheticChromatogram s =
        chromatogram({AnalyticPeak::gauss(300, 5.0, 0.05), AnalyticPeak::gauss(500, 11.0, 0.05), AnalyticPeak::gauss(400, 11.2, 0.05)}, 0.0);
    std::vector<Peak> plain, split, valley, forced;
    ASSERT_EQ(Integrator::integrate(s.trace(), params(s, {}), plain), Status::Ok);
    ASSERT_EQ(plain.size(), 3u);

    // A forced drop shares the peak's baseline: the two parts add up to the whole.
    ASSERT_EQ(Integrator::integrate(s.trace(), params(s, {{EventKind::ForceDrop, 5.0, 0}}), split),
              Status::Ok);
    ASSERT_EQ(split.size(), 4u);
    EXPECT_NEAR(split[0].area + split[1].area, plain[0].area, 1e-9 * plain[0].area);
    // Cut at its apex, a symmetric peak falls into two equal halves.
    EXPECT_NEAR(split[0].area, split[1].area, 0.002 * plain[0].area);

    // Valley to valley lifts the baseline to the valley: less area than the drop line, by the triangle
    // between the common baseline and the valley point.
    ASSERT_EQ(Integrator::integrate(s.trace(), params(s, {{EventKind::ValleyOn, 10.0, 0}}), valley),
              Status::Ok);
    ASSERT_EQ(valley.size(), 3u);
    const double valleyAbove = valley[1].baselineEnd - plain[1].baselineEnd;
    EXPECT_GT(valleyAbove, 0.0);
    // The baseline's start stays where it was and its end rises by valleyAbove, about 121 for this
    // pair, so the area lost is half of that times the width.
    EXPECT_NEAR(plain[1].area - valley[1].area, 0.5 * valleyAbove * (valley[1].endTime - valley[1].startTime),
                0.01 * (plain[1].area - valley[1].area));

    // A forced baseline is the straight line through the signal at its two times.
    ASSERT_EQ(Integrator::integrate(
                  s.trace(),
                  params(s, {{EventKind::ForceBaselineOn, 4.5, 0}, {EventKind::ForceBaselineOff, 5.4, 0}}),
                  forced),
              Status::Ok);
    ASSERT_EQ(forced.size(), 3u);
    EXPECT_DOUBLE_EQ(forced[0].startTime, s.time(s.trace().indexAt(4.5)));
    EXPECT_DOUBLE_EQ(forced[0].endTime, s.time(s.trace().indexAt(5.4)));
    // At 4.5 and 5.4 min the signal is 10σ and 8σ from the apex, so the forced line is the true
    // baseline and the analytic area must come back.
    EXPECT_NEAR(forced[0].area, s.peaks[0].area, 0.001 * s.peaks[0].area);
}

TEST(TimedEvents, PeakWidthEventSuitsLaterBroadPeaks)
{
    // Narrow peaks early, broad ones late; one width per region integrates both within 0.5 %.
    SyntheticChromatogram s = chromatogram(
        {AnalyticPeak::gauss(300, 3.0, 0.03), AnalyticPeak::gauss(300, 6.0, 0.03), AnalyticPeak::gauss(300, 12.0, 0.25), AnalyticPeak::gauss(300, 16.0, 0.25)}, 0.5);
    IntegrationParams p;
    p.peakWidth = 0.12;
    p.threshold = s.threshold(0.12);
    p.minHeight = 20.0;
    // Both settings change at 9 min, in the flat stretch between the peaks at 6 and 12. The
    // threshold goes with the width, about 25.2 for 0.12 min and 3.0 for 1.0 min, because a wider
    // window averages out more noise and spans more time.
    p.events = {{EventKind::SetPeakWidth, 9.0, 1.0}, {EventKind::SetThreshold, 9.0, s.threshold(1.0)}};
    std::vector<Peak> found;
    ASSERT_EQ(Integrator::integrate(s.trace(), p, found), Status::Ok);
    ASSERT_EQ(found.size(), 4u);
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_NEAR(found[k].area, s.peaks[k].area, 0.005 * s.peaks[k].area) << k;
        EXPECT_NEAR(found[k].retentionTime, s.peaks[k].centre, s.interval) << k;
    }
}
