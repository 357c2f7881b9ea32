// Automatic integration against chromatograms whose peaks are known exactly.
#include "SyntheticChromatogram.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/Integrator.h>
#include <random>
#include <thread>

using namespace kw::proc;
using kwtest::AnalyticPeak;
using kwtest::SyntheticChromatogram;

namespace {

// One run with known peaks. The peaks must be listed in order of retention time, since the tests
// compare the k-th peak found with the k-th listed here.
struct AccuracyCase
{
    const char* name;
    double drift;
    double noise;
    std::vector<AnalyticPeak> peaks;
};

// Builds the run for a case. generate() comes last because the samples are made from the fields
// set before it; the seed is the only thing that differs between repeats of one case.
SyntheticChromatogram make(const AccuracyCase& c, std::uint64_t seed)
{
    SyntheticChromatogram s;
    s.points = 24000; // 20 minutes at 20 Hz
    s.offset = 50.0;
    s.drift = c.drift;
    s.noise = c.noise;
    s.seed = seed;
    s.peaks = c.peaks;
    s.generate();
    return s;
}

// Scales the settings to the run's own noise. The minimum height is 20 standard deviations: noise
// of 1/3 gives about 6.7, well below the smallest peak of 100, and a noise-free run gives 0, which
// sets no lower limit.
IntegrationParams paramsFor(const SyntheticChromatogram& s, double width)
{
    IntegrationParams p;
    p.peakWidth = width;
    p.threshold = s.threshold(width);
    p.minHeight = 20.0 * s.noise;
    return p;
}

} // namespace

// Resolved peaks (resolution ≥ 1.5) with S/N ≥ 100 keep their area within 0.5 % and their retention time
// within one sampling interval. S/N as the pharmacopoeias define it, 2H/h with h the peak-to-peak noise,
// which is about six standard deviations for Gaussian noise: S/N 100 is a height of 300 σ.
TEST(Integrator, ResolvedPeaksMatchTheirAnalyticAreaAndApex)
{
    // The noise puts the smallest Gaussian of each noisy case at 300 σ or more: 100 over 1/3, 120
    // over 0.4, 300 over 1.0. Pair distances are resolution times the base width 4σ, written as
    // 2.0 * 0.1, so resolution 1.5 at σ = 0.05 is 1.5 * 0.2 = 0.3 min.
    const std::vector<AccuracyCase> cases = {
        {"gaussians, flat, no noise",
         0.0,
         0.0,
         {AnalyticPeak::gauss(100, 2.0, 0.05), AnalyticPeak::gauss(1000, 5.0, 0.04), AnalyticPeak::gauss(300, 9.0, 0.08), AnalyticPeak::gauss(2000, 14.0, 0.06)}},
        {"gaussians on drift and noise",
         3.0,
         1.0 / 3.0,
         {AnalyticPeak::gauss(100, 2.0, 0.05), AnalyticPeak::gauss(1000, 5.0, 0.04), AnalyticPeak::gauss(300, 9.0, 0.08), AnalyticPeak::gauss(2000, 14.0, 0.06)}},
        {"gaussians on falling drift",
         -4.0,
         0.4,
         {AnalyticPeak::gauss(150, 3.0, 0.05), AnalyticPeak::gauss(800, 8.0, 0.05), AnalyticPeak::gauss(120, 15.0, 0.07)}},
        {"tailing peaks",
         2.0,
         1.0 / 3.0,
         {AnalyticPeak::tailing(100, 2.0, 0.04, 0.02), AnalyticPeak::tailing(500, 6.0, 0.05, 0.05), AnalyticPeak::tailing(1500, 11.0, 0.04, 0.06)}},
        {"pair at resolution 1.5",
         1.0,
         1.0,
         {AnalyticPeak::gauss(400, 5.0, 0.05), AnalyticPeak::gauss(300, 5.0 + 1.5 * 2.0 * 0.1, 0.05)}},
        {"unequal pair at resolution 2",
         1.0,
         1.0 / 3.0,
         {AnalyticPeak::gauss(1000, 5.0, 0.05), AnalyticPeak::gauss(100, 5.0 + 2.0 * 2.0 * 0.1, 0.05)}},
    };
    for (const AccuracyCase& c : cases) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            const SyntheticChromatogram s = make(c, seed);
            std::vector<Peak> found;
            // One width serves every case: 0.2 min is 4σ for σ = 0.05, while the peaks' own 4σ
            // runs from 0.16 to 0.32 min.
            ASSERT_EQ(Integrator::integrate(s.trace(), paramsFor(s, 0.2), found), Status::Ok);
            // Must be an ASSERT: the loop below indexes the true peaks by the found ones, and
            // would read past their end if there were more found than listed.
            ASSERT_EQ(found.size(), c.peaks.size());
            for (std::size_t k = 0; k < found.size(); ++k) {
                const AnalyticPeak& truth = c.peaks[k];
                EXPECT_NEAR(found[k].area, truth.area, 0.005 * truth.area) << "peak " << k;
                // Compared with the apex and not with the centre, because a tail moves the highest
                // point away from the centre of the Gaussian.
                EXPECT_NEAR(found[k].retentionTime, truth.apexTime(), s.interval) << "peak " << k;
                // Height gets a wider limit than area, as noise acts on it more directly: 2 % of a
                // height of 100 is 2, six standard deviations at noise 1/3.
                EXPECT_NEAR(found[k].height, truth.height(), 0.02 * truth.height()) << "peak " << k;
            }
        }
    }
}

// The same limits over many seeded runs: eight resolved peaks each, widths, tailing (τ up to σ), heights
// from S/N 100 up and drift in either direction drawn at random.
TEST(Integrator, RandomRunsStayWithinTheLimits)
{
    // The seed fixes both the drawn peak shapes and the noise, so a failing run can be repeated
    // from the number in its trace message.
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        SyntheticChromatogram s;
        s.points = 24000;
        s.offset = 20.0;
        s.drift = 10.0 * (unit(rng) - 0.5);
        s.noise = 1.0 / 3.0;
        s.seed = seed;
        const double sigma = 0.03 + 0.05 * unit(rng);
        for (int k = 0; k < 8; ++k) {
            const double width = sigma * (0.8 + 0.4 * unit(rng));
            // The power spreads the heights evenly on a logarithmic scale from 100 to 3000; a draw
            // of 0.5 gives about 548. Start positions are at least 2.2 - 0.3 = 1.9 min apart and
            // no σ exceeds 0.096, so neighbours stay resolved, and the last centre, below 17.2
            // min, leaves room for its tail within the 20 minutes.
            AnalyticPeak p = AnalyticPeak::tailing(100.0 * std::pow(30.0, unit(rng)), 1.5 + 2.2 * k + 0.3 * unit(rng),
                                     width, width * unit(rng));
            s.peaks.push_back(p);
        }
        s.generate();
        std::vector<Peak> found;
        // The width follows the run's base σ, while each peak's own σ differs from it by up to 20
        // %, so the setting is close to but seldom exactly right.
        ASSERT_EQ(Integrator::integrate(s.trace(), paramsFor(s, 4.0 * sigma), found), Status::Ok);
        ASSERT_EQ(found.size(), s.peaks.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_NEAR(found[k].area, s.peaks[k].area, 0.005 * s.peaks[k].area) << "peak " << k;
            EXPECT_NEAR(found[k].retentionTime, s.peaks[k].apexTime(), s.interval) << "peak " << k;
        }
    }
}

TEST(Integrator, ReportsPeakShapeResults)
{
    // A lone noise-free Gaussian: σ = 0.05 min at 6 min. W½ = 2.3548σ, tangent width 4σ, tailing 1.
    SyntheticChromatogram s;
    s.points = 12000;
    // The second peak is there for the results that need a neighbour, resolution and area percent.
    // At 1 min, or 20σ, it is far enough away for the first to keep baseline on both sides.
    s.peaks = {AnalyticPeak::gauss(500, 6.0, 0.05), AnalyticPeak::gauss(250, 7.0, 0.05)};
    s.generate();
    std::vector<Peak> found;
    ASSERT_EQ(Integrator::integrate(s.trace(), paramsFor(s, 0.2), found), Status::Ok);
    ASSERT_EQ(found.size(), 2u);
    const Peak& p = found[0];
    EXPECT_EQ(p.code(), "BB");
    EXPECT_NEAR(p.widthHalf, 2.3548 * 0.05, 0.002);
    EXPECT_NEAR(p.widthBase, 4.0 * 0.05, 0.004);
    EXPECT_NEAR(p.tailing, 1.0, 0.01);
    // Half-height plate count: 6 / 0.11774 is about 50.96, squared and times 5.54 about 14390.
    EXPECT_NEAR(p.plates, 5.54 * std::pow(6.0 / (2.3548 * 0.05), 2), 0.01 * p.plates);
    // With equal σ the areas go as the heights, so the first holds 500 of 750.
    EXPECT_NEAR(p.areaPercent, 100.0 * 2.0 / 3.0, 0.05);
    // Resolution is stored with the later peak of a pair. From the half-height widths it is 1.18 *
    // 1.0 / 0.2355, about 5.01.
    EXPECT_NEAR(found[1].resolution, 1.18 * 1.0 / (2.0 * 2.3548 * 0.05), 0.05);
    // The bounds must lie outside 3.5σ on either side, 5.825 and 6.175 min. Beyond these a
    // Gaussian has less than 0.05 % of its area.
    EXPECT_LT(p.startTime, 6.0 - 3.5 * 0.05);
    EXPECT_GT(p.endTime, 6.0 + 3.5 * 0.05);

    // A tailing peak has a USP tailing factor above 1.
    SyntheticChromatogram t;
    t.points = 12000;
    t.peaks = {AnalyticPeak::tailing(500, 6.0, 0.04, 0.06)};
    t.generate();
    ASSERT_EQ(Integrator::integrate(t.trace(), paramsFor(t, 0.3), found), Status::Ok);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_GT(found[0].tailing, 1.3);
}

namespace {

// The drop line of an overlapping pair, drawn on the noise-free signal: the valley is the lowest point
// between the apexes, the baseline is the true one.
std::pair<double, double> dropReference(const SyntheticChromatogram& s)
{
    const std::size_t a = std::size_t(std::lround(s.peaks[0].apexTime() / s.interval));
    const std::size_t b = std::size_t(std::lround(s.peaks[1].apexTime() / s.interval));
    std::size_t valley = a;
    // The baseline is subtracted before comparing, as a drift would otherwise pull the lowest
    // point towards its lower side. On a tie the earlier sample stays.
    for (std::size_t k = a; k <= b; ++k)
        if (s.clean[k] - s.baselineAt(s.time(k)) < s.clean[valley] - s.baselineAt(s.time(valley)))
            valley = k;
    // The valley sample ends one area and starts the other, so the two together cover the whole
    // trace.
    return {s.cleanArea(0, valley), s.cleanArea(valley, s.points - 1)};
}

// The rear tangent skim on the noise-free signal: from the valley to where the chord falls most steeply.
std::pair<double, double> skimReference(const SyntheticChromatogram& s)
{
    const std::size_t a = std::size_t(std::lround(s.peaks[0].apexTime() / s.interval));
    const std::size_t b = std::size_t(std::lround(s.peaks[1].apexTime() / s.interval));
    // Here the valley is the lowest point of the raw signal, without the baseline taken off, since
    // the skim line is drawn on the signal itself.
    std::size_t valley = a;
    for (std::size_t k = a; k <= b; ++k)
        if (s.clean[k] < s.clean[valley])
            valley = k;
    std::size_t touch = b + 1;
    double best = INFINITY;
    // The search ends 12σ behind the rider's apex, where its signal has died away: 0.48 min for σ
    // = 0.04. The trace must reach that far, as the index is not checked against its end.
    const std::size_t limit = b + std::size_t(12.0 * s.peaks[1].sigma / s.interval);
    for (std::size_t k = b + 1; k < limit; ++k) {
        // k starts behind the second apex and the valley is never later than that apex, so the
        // divisor is at least 1. Taking the lowest slope means that no sample searched lies below
        // the line, which makes the line a tangent.
        const double slope = (s.clean[k] - s.clean[valley]) / double(k - valley);
        if (slope < best) {
            best = slope;
            touch = k;
        }
    }
    double rider = 0.0;
    // Trapezoids between signal and skim line: each step adds the gap at both its ends, and the
    // common factor of half an interval follows after the loop.
    for (std::size_t k = valley; k < touch; ++k) {
        const double l0 = s.clean[valley] + best * double(k - valley);
        const double l1 = s.clean[valley] + best * double(k + 1 - valley);
        rider += (s.clean[k] - l0) + (s.clean[k + 1] - l1);
    }
    rider *= 0.5 * s.interval;
    // The parent gets everything the rider does not, the part under the skim line included, so the
    // two still add up to the whole. The pair is in peak order, parent first here.
    return {s.cleanArea(0, s.points - 1) - rider, rider};
}

// The front tangent skim of a rider (the first peak) on the rising side of the second: from where the
// chord to the valley rises most steeply, to the valley.
std::pair<double, double> frontSkimReference(const SyntheticChromatogram& s)
{
    const std::size_t a = std::size_t(std::lround(s.peaks[0].apexTime() / s.interval));
    const std::size_t b = std::size_t(std::lround(s.peaks[1].apexTime() / s.interval));
    std::size_t valley = a;
    for (std::size_t k = a; k <= b; ++k)
        if (s.clean[k] < s.clean[valley])
            valley = k;
    std::size_t touch = a - 1;
    double best = -INFINITY;
    // The indices are unsigned, so the rider must lie more than 12σ after the start of the trace
    // or this wraps round. At 4.7 min with σ = 0.03 it reaches back only 0.36 min.
    const std::size_t limit = a - std::size_t(12.0 * s.peaks[0].sigma / s.interval);
    for (std::size_t k = a - 1; k > limit; --k) {
        // Mirror image of the rear skim: the chord is fixed at the valley and its other end moves
        // back in time, so the tangent is the steepest rise, and the search starts from minus
        // infinity.
        const double slope = (s.clean[valley] - s.clean[k]) / double(valley - k);
        if (slope > best) {
            best = slope;
            touch = k;
        }
    }
    double rider = 0.0;
    for (std::size_t k = touch; k < valley; ++k) {
        const double l0 = s.clean[touch] + best * double(k - touch);
        const double l1 = s.clean[touch] + best * double(k + 1 - touch);
        rider += (s.clean[k] - l0) + (s.clean[k + 1] - l1);
    }
    rider *= 0.5 * s.interval;
    return {rider, s.cleanArea(0, s.points - 1) - rider};
}

} // namespace

TEST(Integrator, OverlappingPairsFollowTheirBaselineConstruction)
{
    // A pair with the expected result of each peak, in retention order. A parent is the index of
    // the peak a rider sits on, -1 for none; the reference computes the two expected areas from
    // the noise-free signal.
    struct Case
    {
        const char* name;
        std::vector<AnalyticPeak> peaks;
        double skimRatio; // 0: no skims
        const char* codes[2];
        int parents[2];
        std::pair<double, double> (*reference)(const SyntheticChromatogram&);
        double tolerance;
    };
    const std::vector<Case> cases = {
        {"drop line, resolution 1.0",
         {AnalyticPeak::gauss(600, 5.0, 0.05), AnalyticPeak::gauss(400, 5.2, 0.05)},
         0.0,
         {"BV", "VB"},
         {-1, -1},
         dropReference,
         0.005},
        {"drop line, resolution 0.8",
         {AnalyticPeak::gauss(500, 5.0, 0.05), AnalyticPeak::gauss(500, 5.16, 0.05)},
         0.0,
         {"BV", "VB"},
         {-1, -1},
         dropReference,
         0.01},
        {"rear skim of a rider",
         {AnalyticPeak::tailing(2000, 5.0, 0.05, 0.08), AnalyticPeak::gauss(60, 5.45, 0.04)},
         10.0,
         {"BB", "TT"},
         {-1, 0},
         skimReference,
         0.02},
        {"front skim of a rider",
         {AnalyticPeak::gauss(300, 4.7, 0.03), AnalyticPeak::gauss(2000, 5.0, 0.1)},
         5.0,
         {"TT", "BB"},
         {1, -1},
         frontSkimReference,
         0.02},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed : {4u, 5u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            SyntheticChromatogram s;
            s.points = 12000;
            s.offset = 20.0;
            s.drift = 1.0;
            s.noise = 0.5;
            s.seed = seed;
            s.peaks = c.peaks;
            s.generate();
            IntegrationParams params = paramsFor(s, 0.2);
            params.skim = c.skimRatio > 0.0;
            // A ratio of 0 in a case only marks that skims are off; the parameter then keeps its
            // default.
            params.skimRatio = params.skim ? c.skimRatio : params.skimRatio;
            std::vector<Peak> found;
            ASSERT_EQ(Integrator::integrate(s.trace(), params, found), Status::Ok);
            ASSERT_EQ(found.size(), 2u);
            // The reference reads the clean signal of the same run whose noisy trace was
            // integrated, so noise and integration alone account for a difference.
            const auto [first, second] = c.reference(s);
            EXPECT_EQ(found[0].code(), c.codes[0]);
            EXPECT_EQ(found[1].code(), c.codes[1]);
            EXPECT_NEAR(found[0].area, first, c.tolerance * first);
            EXPECT_NEAR(found[1].area, second, c.tolerance * second);
            EXPECT_EQ(found[0].parent, c.parents[0]);
            EXPECT_EQ(found[1].parent, c.parents[1]);
        }
    }
}

// The parameters carry over from one check to the next, so each check must first undo what the one
// before it broke; otherwise a rejection could come from the wrong cause.
TEST(Integrator, RejectsUnusableInput)
{
    const std::vector<double> values(100, 1.0);
    // Starts with three entries so that the first rejected call shows that old results are
    // cleared.
    std::vector<Peak> peaks(3);
    IntegrationParams params;
    EXPECT_EQ(Integrator::integrate({0.0, 0.0, values}, params, peaks), Status::InvalidArgument);
    EXPECT_TRUE(peaks.empty());
    params.peakWidth = -1.0;
    EXPECT_EQ(Integrator::integrate({0.0, 0.01, values}, params, peaks), Status::InvalidArgument);
    params.peakWidth = 0.2;
    EXPECT_EQ(Integrator::integrate({0.0, 0.01, std::span(values).first(2)}, params, peaks),
              Status::TooFewPoints);
    params.peakWidth = 1.0; // longer than the trace
    EXPECT_EQ(Integrator::integrate({0.0, 0.01, values}, params, peaks), Status::TooFewPoints);
    // 1e20 min is 1e22 samples of 0.01 min, more than a 64-bit integer can hold, yet the answer
    // must be the same as for a width that is merely too long.
    params.peakWidth = 1e20;
    EXPECT_EQ(Integrator::integrate({0.0, 0.01, values}, params, peaks), Status::TooFewPoints);
    params.peakWidth = 0.2;
    params.events = {{EventKind::SetPeakWidth, 0.5, 1e20}}; // an absurd width later in the run
    EXPECT_EQ(Integrator::integrate({0.0, 0.01, values}, params, peaks), Status::Ok);
    params.events.clear();
    std::vector<double> bad = values;
    for (double v : {NAN, INFINITY, -INFINITY}) {
        bad[50] = v;
        EXPECT_EQ(Integrator::integrate({0.0, 0.01, bad}, params, peaks), Status::InvalidArgument) << v;
    }
    bad[50] = INFINITY; // an infinity that a later one would cancel in a sum
    bad[60] = -INFINITY;
    EXPECT_EQ(Integrator::integrate({0.0, 0.01, bad}, params, peaks), Status::InvalidArgument);
    bad = values; // finite samples whose sum overflows are still samples
    // Twice 1.7e308 exceeds the largest double, about 1.8e308, so a sum that is not finite does
    // not prove a bad sample. Which other status comes back is left open.
    bad[50] = bad[51] = 1.7e308;
    EXPECT_NE(Integrator::integrate({0.0, 0.01, bad}, params, peaks), Status::InvalidArgument);
    params.events = {{EventKind::SetPeakWidth, 0.5, 0.0}};
    EXPECT_EQ(Integrator::integrate({0.0, 0.01, values}, params, peaks), Status::InvalidEvent);
    // Every ordered comparison with NaN is false, so a time like this passes a check that only
    // looks for values out of range.
    params.events = {{EventKind::InhibitOn, NAN, 0.0}};
    EXPECT_EQ(Integrator::integrate({0.0, 0.01, values}, params, peaks), Status::InvalidEvent);
    params.events = {{EventKind::SkimOn, 1.0, 0.0}};
    params.skimRatio = 0.5; // skims on without a ratio of their own need a usable one
    EXPECT_EQ(Integrator::integrate({0.0, 0.01, values}, params, peaks), Status::InvalidArgument);
    params.events.clear();
    // The ratio is still 0.5, but without the event that turns skims on it is not used and must
    // not be rejected.
    EXPECT_EQ(Integrator::integrate({0.0, 0.01, values}, params, peaks), Status::Ok);
    EXPECT_TRUE(peaks.empty()); // a flat line has no peaks
}

TEST(Integrator, NoiseBelowTheMinimumsLeavesNoPeaks)
{
    // A zero threshold lets every wiggle of the noise start a peak; the minimum height removes or
    // merges all of them, and a real peak among them keeps its area.
    SyntheticChromatogram s;
    s.points = 24000;
    s.noise = 1.0;
    s.peaks = {AnalyticPeak::gauss(300, 10.0, 0.05)};
    s.generate();
    IntegrationParams params;
    params.peakWidth = 0.2;
    params.threshold = 0.0;
    params.minHeight = 10.0;
    std::vector<Peak> found;
    ASSERT_EQ(Integrator::integrate(s.trace(), params, found), Status::Ok);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].retentionTime, 10.0, 0.01);
    // The limit is ten times wider than for resolved peaks at a fitted threshold, as noise wiggles
    // merged into the peak's edges shift its bounds.
    EXPECT_NEAR(found[0].area, s.peaks[0].area, 0.05 * s.peaks[0].area);
}

// The running sums and other trace-long working memory stay with the thread from call to call; what a
// longer run left in them changes nothing.
TEST(Integrator, ResultsDoNotDependOnWhatTheThreadIntegratedBefore)
{
    const SyntheticChromatogram small =
        make({"small", 1.0, 0.3, {AnalyticPeak::gauss(100, 5.0, 0.05), AnalyticPeak::gauss(50, 5.3, 0.05)}}, 1);
    SyntheticChromatogram large;
    // Twice as long and with an offset of 500 against 50, so whatever this run leaves behind
    // covers all of the small run's range and differs clearly from its values.
    large.points = 2 * small.points;
    large.offset = 500.0;
    large.noise = 1.0;
    large.peaks = {AnalyticPeak::gauss(300, 10.0, 0.05)};
    large.generate();
    std::vector<Peak> fresh, after;
    // A new thread starts with its own, unused working memory, which gives the reference result.
    // It must be joined before fresh is read. The status is not looked at here; the check for two
    // peaks below catches a failure.
    std::thread([&] { Integrator::integrate(small.trace(), paramsFor(small, 0.2), fresh); }).join();
    ASSERT_EQ(Integrator::integrate(large.trace(), paramsFor(large, 0.2), after), Status::Ok);
    ASSERT_EQ(Integrator::integrate(small.trace(), paramsFor(small, 0.2), after), Status::Ok);
    ASSERT_EQ(after.size(), fresh.size());
    ASSERT_EQ(fresh.size(), 2u);
    // Exact equality, also for the floating-point results: the same input through the same steps
    // gives the same bits, and a tolerance could hide a small leftover from the larger run.
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        EXPECT_EQ(after[k].start, fresh[k].start);
        EXPECT_EQ(after[k].end, fresh[k].end);
        EXPECT_EQ(after[k].code(), fresh[k].code());
        EXPECT_EQ(after[k].baselineStart, fresh[k].baselineStart);
        EXPECT_EQ(after[k].baselineEnd, fresh[k].baselineEnd);
        EXPECT_EQ(after[k].area, fresh[k].area);
        EXPECT_EQ(after[k].height, fresh[k].height);
        EXPECT_EQ(after[k].retentionTime, fresh[k].retentionTime);
    }
}
