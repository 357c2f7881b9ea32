// Molar-mass averages and distributions of polymers whose moments are known in closed form.
#include "PolymerRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/GpcSlices.h>
#include <processing/core/MolarMassDistribution.h>

using namespace kw::proc;

namespace {

// Reads each slice's mass off the run's own calibration curve, so an error in the averages can
// come only from the slicing or from the distribution, not from a measured mass.
std::vector<double> sliceMolarMasses(const PolymerRun& run, const GpcSlices& slices)
{
    std::vector<double> m;
    for (double t : slices.times)
        m.push_back(std::pow(10.0, run.log10M(t)));
    return m;
}

} // namespace

TEST(MolarMassDistribution, LogNormalPolymerGivesItsClosedFormAveragesAlongLinearAndCubicCurves)
{
    PolymerRun cubic;
    cubic.calibration = {10.2, -0.62, 0.028, -0.0006}; // falls monotonically over 2..26 min
    for (const PolymerRun& run : {PolymerRun(), cubic}) {
        SCOPED_TRACE("cubic coefficient " + std::to_string(run.calibration[3]));
        const std::vector<double> c = run.concentrations();
        GpcSlices slices;
        ASSERT_EQ(GpcSlices::cut(traceOf(run, c), run.startMin, run.endMin, slices), Status::Ok);
        MolarMassDistribution d;
        ASSERT_EQ(MolarMassDistribution::compute(slices.heights, sliceMolarMasses(run, slices), d),
                  Status::Ok);
        // With m0 at the middle of the weight distribution, Mn, Mw, Mz and Mz+1 are m0·exp(kσ²)
        // for k = −1/2, 1/2, 3/2 and 5/2. Neighbours differ by exp(σ²), which is also the
        // polydispersity; for σ = 0.5 that would be 1.284.
        EXPECT_NEAR(d.averages.mn / run.mn(), 1.0, 1e-3);
        EXPECT_NEAR(d.averages.mw / run.mw(), 1.0, 1e-3);
        EXPECT_NEAR(d.averages.mz / run.mz(), 1.0, 1e-3);
        // Mz+1 weighs the slices by M³, so it leans hardest on the thin heavy end of the peak and
        // gets twice the tolerance.
        EXPECT_NEAR(d.averages.mz1 / run.mz1(), 1.0, 2e-3);
        EXPECT_NEAR(d.averages.polydispersity, std::exp(run.sigma * run.sigma), 2e-3);
        // The chromatogram peaks at m0 only where dlnM/dt is constant.
        if (run.calibration[3] == 0.0) {
            // Mp is the mass of a single slice and moves in steps of the slice spacing. 0.01 in
            // log10 M allows about 2.3 %.
            EXPECT_NEAR(std::log10(d.averages.mp), std::log10(run.m0), 0.01);
        }

        // dW/dlog10M is the Gaussian in log10 M: it integrates to one and peaks at log10 m0 with
        // height 1/(σ10·√(2π)), σ10 = σ/ln 10; the cumulative reaches one half there.
        double integral = 0.0, peak = 0.0, halfAt = 0.0;
        for (std::size_t i = 1; i < d.points.size(); ++i) {
            // The trapezoids add up to +1 only if the points run towards rising mass. Slices
            // arrive in elution order with the heavy molecules first, so compute has to turn them
            // round; otherwise the sum would be −1.
            integral += 0.5 * (d.points[i].differential + d.points[i - 1].differential) *
                        (d.points[i].log10M - d.points[i - 1].log10M);
            peak = std::max(peak, d.points[i].differential);
            // Takes the first point at or past one half without interpolating, so halfAt can lie
            // up to one point too high; the tolerance of 0.005 has to cover that.
            if (d.points[i - 1].cumulative < 0.5 && d.points[i].cumulative >= 0.5)
                halfAt = d.points[i].log10M;
        }
        // σ is given in ln M and the curve is drawn over log10 M. For σ = 0.5, σ10 would be 0.217
        // and the peak height 1.84.
        const double sigma10 = run.sigma / std::log(10.0);
        EXPECT_NEAR(integral, 1.0, 1e-3);
        EXPECT_NEAR(peak * sigma10 * std::sqrt(2.0 * std::numbers::pi), 1.0, 2e-3);
        EXPECT_NEAR(halfAt, std::log10(run.m0), 0.005);
        EXPECT_NEAR(d.points.back().cumulative, 1.0, 1e-12);
    }
}

TEST(MolarMassDistribution, MonodisperseStandardHasEveryAverageEqualAndNoSpread)
{
    const std::vector<double> weights = {0.0, 1.0, 4.0, 6.0, 4.0, 1.0, -0.2};
    // With one mass throughout, the points have no distance in log10 M, so the averages must come
    // from the sums alone and not from the differential curve.
    const std::vector<double> masses(weights.size(), 52000.0);
    MolarMassDistribution d;
    ASSERT_EQ(MolarMassDistribution::compute(weights, masses, d), Status::Ok);
    for (double m : {d.averages.mn, d.averages.mw, d.averages.mz, d.averages.mz1, d.averages.mp})
        EXPECT_NEAR(m, 52000.0, 1e-9 * 52000.0);
    EXPECT_NEAR(d.averages.polydispersity, 1.0, 1e-12);
    EXPECT_EQ(d.points.size(), 5u) << "the empty and the negative slice take no part";
}

TEST(MolarMassDistribution, TwoSlicesGiveTheAveragesSolvedByHand)
{
    // w = 1, 3 at M = 1e4, 1e5: Mn = 4/(1e-4 + 3e-5) = 30769.2..., Mw = (1e4 + 3e5)/4 = 77500,
    // Mz = (1e8 + 3e10)/(3.1e5) = 97096.77..., Mz+1 = (1e12 + 3e15)/(3.01e10) = 99700.99...
    MolarMassDistribution d;
    ASSERT_EQ(MolarMassDistribution::compute(std::vector<double>{1.0, 3.0}, std::vector<double>{1e4, 1e5}, d),
              Status::Ok);
    EXPECT_NEAR(d.averages.mn, 4.0 / 1.3e-4, 1e-6);
    EXPECT_NEAR(d.averages.mw, 77500.0, 1e-6);
    EXPECT_NEAR(d.averages.mz, 3.01e10 / 3.1e5, 1e-6);
    EXPECT_NEAR(d.averages.mz1, 3.001e15 / 3.01e10, 1e-6);
    // Mp is the mass of the slice with the largest weight, 3 at 1e5.
    EXPECT_DOUBLE_EQ(d.averages.mp, 1e5);
    // The cumulative counts a point's own weight in full: 1/(1 + 3) at the lighter slice.
    // Half-counting would give 0.125.
    EXPECT_DOUBLE_EQ(d.points[0].cumulative, 0.25);
}

TEST(MolarMassDistribution, RefusesWindowsWithoutSignalOrMismatchedSlices)
{
    MolarMassDistribution d;
    EXPECT_EQ(
        MolarMassDistribution::compute(std::vector<double>{0.0, -1.0}, std::vector<double>{1e4, 1e5}, d),
        Status::NoSignal);
    // A NaN mass drops its slice instead of making the call invalid. Slices for which light
    // scattering finds no mass depend on this.
    EXPECT_EQ(MolarMassDistribution::compute(std::vector<double>{1.0}, std::vector<double>{NAN}, d),
              Status::NoSignal);
    EXPECT_EQ(MolarMassDistribution::compute(std::vector<double>{1.0}, std::vector<double>{1e4, 1e5}, d),
              Status::InvalidArgument);
}

TEST(GpcSlices, SubtractsASlopedBaselineAndReturnsTheInjectedMassAsConcentrations)
{
    const PolymerRun run;
    std::vector<double> signal = run.concentrations();
    // The index times the interval is the time in minutes, so the baseline climbs 0.01 units per
    // minute from 0.5. The factor 3e4 needs no undoing, because the concentrations are scaled to
    // the injected mass.
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = 3.0e4 * signal[i] + 0.5 + 0.01 * double(i) * run.intervalMin; // detector units, drifting
    GpcSlices slices;
    ASSERT_EQ(GpcSlices::cut(traceOf(run, signal), run.startMin, run.endMin, slices), Status::Ok);
    ASSERT_EQ(slices.computeConcentrations(run.injectedMassG, run.flowMlPerMin), Status::Ok);
    const std::vector<double> expected = run.concentrations();
    double mass = 0.0;
    for (std::size_t i = 0; i < slices.size(); ++i) {
        // Slice i is compared with sample i, which holds only while the window starts at the run's
        // first sample. The tolerance is taken from the concentration at mid-run, since one
        // relative to the nearly empty flanks would be too strict.
        EXPECT_NEAR(slices.concentrations[i], expected[i], 1e-6 * expected[expected.size() / 2]);
        // g/mL · mL/min · min gives grams, so the sum over the slices must return the injected
        // mass.
        mass += slices.concentrations[i] * run.flowMlPerMin * slices.interval;
    }
    EXPECT_NEAR(mass / run.injectedMassG, 1.0, 1e-12);

    // A window one interval long spans about two samples, too few for a baseline and a signal
    // between its ends.
    EXPECT_EQ(GpcSlices::cut(traceOf(run, signal), 5.0, 5.0 + run.intervalMin, slices), Status::TooFewPoints);
    EXPECT_EQ(GpcSlices::cut(traceOf(run, signal), 6.0, 5.0, slices), Status::InvalidArgument);
    // A constant signal can be cut, but the baseline takes all of it. The missing signal shows
    // only in the next step, where there is no area to scale to the mass.
    ASSERT_EQ(GpcSlices::cut(traceOf(run, std::vector<double>(signal.size(), 2.0)), 3.0, 4.0, slices),
              Status::Ok);
    EXPECT_EQ(slices.computeConcentrations(1e-4, 1.0), Status::NoSignal);
    // The slices are still the flat ones, so this also fixes the order of the checks: a bad mass
    // is reported before the missing signal.
    EXPECT_EQ(slices.computeConcentrations(0.0, 1.0), Status::InvalidArgument);
}
