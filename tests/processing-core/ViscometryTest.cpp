// Viscometry of a simulated polymer: the bridge's pressures back to specific viscosity, intrinsic
// viscosities per slice, the Mark-Houwink constants and universal calibration.
#include "PolymerRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/DerivedChannel.h>
#include <processing/core/GpcSlices.h>
#include <processing/core/MolarMassDistribution.h>
#include <processing/core/Viscometry.h>

using namespace kw::proc;

namespace {

// polymer holds the true values that the tests compare with, and the rest is computed from it.
// molarMasses has one entry per slice, the mass that log10M gives at the slice's time, and so owes
// nothing to the viscometry under test.
struct ViscometryRun
{
    PolymerRun polymer;
    GpcSlices slices;
    std::vector<double> specificViscosities;
    std::vector<double> molarMasses;
};

// The bridge reads DP = IP·η_sp/(4 + 2·η_sp) (the inverse of the kind-5 relation) at a constant inlet
// pressure, both in detector units that the factors turn into pressure.
ViscometryRun viscometryRun()
{
    ViscometryRun run;
    const PolymerRun& p = run.polymer;
    // For η_sp 0.5 the bridge shows 80 · 0.5 / 5 = 8 kPa, stored as 1600 units beside 800 units of
    // inlet pressure. Turned back, 4 · 8 / (80 − 16) is 0.5 again.
    const double inletKPa = 80.0, dpUnitsPerKPa = 200.0, ipUnitsPerKPa = 10.0;
    std::vector<double> dp, ip;
    for (double eta : p.specificViscosities()) {
        dp.push_back(inletKPa * eta / (4.0 + 2.0 * eta) * dpUnitsPerKPa);
        ip.push_back(inletKPa * ipUnitsPerKPa);
    }
    const Trace dpTrace = traceOf(p, dp), ipTrace = traceOf(p, ip);
    // EXPECT and not ASSERT, which returns without a value and so does not compile in a function
    // that returns the run.
    EXPECT_EQ(deriveChannel(dpTrace, &ipTrace,
                            {CombinationKind::Bridge, 1.0 / dpUnitsPerKPa, 1.0 / ipUnitsPerKPa, 0.0, 0.0},
                            run.specificViscosities),
              Status::Ok);
    const std::vector<double> c = p.concentrations();
    EXPECT_EQ(GpcSlices::cut(traceOf(p, c), p.startMin, p.endMin, run.slices), Status::Ok);
    // Intrinsic viscosity is specific viscosity over concentration, so the slices need the mass
    // and flow of the simulated run to get the true scale.
    EXPECT_EQ(run.slices.computeConcentrations(p.injectedMassG, p.flowMlPerMin), Status::Ok);
    for (double t : run.slices.times)
        run.molarMasses.push_back(std::pow(10.0, p.log10M(t)));
    return run;
}

} // namespace

TEST(Viscometry, IntrinsicViscositiesFollowTheSimulatedMarkHouwinkLaw)
{
    const ViscometryRun run = viscometryRun();
    const MarkHouwink& law = run.polymer.markHouwink;
    std::vector<double> eta;
    ASSERT_EQ(Viscometry::intrinsicViscosities(run.slices, run.specificViscosities,
                                               Viscometry::kDefaultMinimumFraction, eta),
              Status::Ok);
    // Slices without a value come back as NaN and are passed over; the count makes sure that this
    // does not empty the test.
    std::size_t valid = 0;
    for (std::size_t i = 0; i < eta.size(); ++i)
        if (!std::isnan(eta[i])) {
            EXPECT_NEAR(eta[i] / law.intrinsicViscosity(run.molarMasses[i]), 1.0, 1e-6);
            ++valid;
        }
    EXPECT_GT(valid, 500u);

    MarkHouwink fitted;
    // eta goes in as it came, with any NaN slices still in it.
    ASSERT_EQ(Viscometry::fitMarkHouwink(run.slices.concentrations, eta, run.molarMasses, fitted),
              Status::Ok);
    EXPECT_NEAR(fitted.k / law.k, 1.0, 1e-5);
    EXPECT_NEAR(fitted.alpha, law.alpha, 1e-6);

    // [η]w = Σ w·k·M^alpha = k·m0^alpha·e^(alpha²σ²/2) for the log-normal.
    const PolymerRun& p = run.polymer;
    double sample = 0.0;
    ASSERT_EQ(Viscometry::sampleIntrinsicViscosity(run.slices, run.specificViscosities, sample), Status::Ok);
    // The closed form takes M as log-normal by weight, with median m0 and sigma in units of the
    // natural logarithm.
    EXPECT_NEAR(sample / (law.k * std::pow(p.m0, law.alpha) *
                          std::exp(law.alpha * law.alpha * p.sigma * p.sigma / 2)),
                1.0, 1e-3);
}

TEST(Viscometry, UniversalCalibrationGivesTheSampleItsTrueMolarMasses)
{
    // Standards of another polymer (k 0.03, alpha 0.6) calibrate hydrodynamic volume; the sample's
    // measured [η] then gives its masses, and so its averages.
    const ViscometryRun run = viscometryRun();
    const PolymerRun& p = run.polymer;
    const MarkHouwink standardsPolymer = {0.03, 0.6};
    std::vector<GpcStandard> standards;
    // Equal elution time means equal hydrodynamic volume M·[η], so each standard gets the mass at
    // which its own law reaches the sample's volume at t. A volume of 3e6 gives (3e6 /
    // 0.03)^(1/1.6) = 1e5, and 1e5 · 0.03 · 1e5^0.6 is 3e6 again.
    for (double t : {7.0, 9.0, 11.0, 13.0, 15.0, 17.0}) {
        const double volume =
            std::pow(10.0, p.log10M(t)) * p.markHouwink.intrinsicViscosity(std::pow(10.0, p.log10M(t)));
        // the standard's M solves M·0.03·M^0.6 = volume
        standards.push_back({t, std::pow(volume / standardsPolymer.k, 1.0 / 1.6)});
    }
    GpcCalibration curve;
    ASSERT_EQ(GpcCalibration::fitUniversal(standards, standardsPolymer, FitType::Cubic, curve), Status::Ok);
    std::vector<double> eta, masses;
    // A minimum fraction of 0 in place of the default, as the averages are to cover the whole
    // distribution, dilute ends included.
    ASSERT_EQ(Viscometry::intrinsicViscosities(run.slices, run.specificViscosities, 0.0, eta), Status::Ok);
    ASSERT_EQ(Viscometry::universalMolarMasses(curve, run.slices.times, eta, masses), Status::Ok);
    MolarMassDistribution d;
    ASSERT_EQ(MolarMassDistribution::compute(run.slices.heights, masses, d), Status::Ok);
    EXPECT_NEAR(d.averages.mn / p.mn(), 1.0, 2e-3);
    EXPECT_NEAR(d.averages.mw / p.mw(), 1.0, 2e-3);
}

TEST(Viscometry, RefusesMismatchedOrEmptyInput)
{
    ViscometryRun run = viscometryRun();
    std::vector<double> eta;
    MarkHouwink fitted;
    GpcCalibration conventional;
    // A sound curve of the wrong kind. The check that uses it passes the times twice, so that the
    // lengths match and the kind is left as the reason to refuse.
    ASSERT_EQ(GpcCalibration::fitConventional({{8, 1e6}, {12, 1e4}}, FitType::Linear, conventional),
              Status::Ok);
    EXPECT_EQ(Viscometry::intrinsicViscosities(run.slices, std::vector<double>(3, 0.0), 0.02, eta),
              Status::InvalidArgument);
    // Two points at the same mass leave the slope of the fit undefined.
    EXPECT_EQ(Viscometry::fitMarkHouwink(std::vector<double>{1.0, 1.0}, std::vector<double>{5.0, 6.0},
                                         std::vector<double>{1e5, 1e5}, fitted),
              Status::SingularFit);
    EXPECT_EQ(Viscometry::fitMarkHouwink(std::vector<double>{1.0}, std::vector<double>{5.0},
                                         std::vector<double>{1e5}, fitted),
              Status::TooFewLevels);
    EXPECT_EQ(Viscometry::universalMolarMasses(conventional, run.slices.times, run.slices.times, eta),
              Status::InvalidArgument);
    // Comes last, because it wipes the concentrations of the run that the calls above work with.
    std::fill(run.slices.concentrations.begin(), run.slices.concentrations.end(), 0.0);
    EXPECT_EQ(Viscometry::intrinsicViscosities(run.slices, run.specificViscosities, 0.02, eta),
              Status::NoSignal);
}
