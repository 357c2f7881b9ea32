// Light scattering of a simulated polymer: the detector calibrated on a narrow standard, then molar
// masses and radii of gyration of a broad sample from three angles.
#include "PolymerRun.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/GpcSlices.h>
#include <processing/core/LightScattering.h>
#include <processing/core/MolarMassDistribution.h>

using namespace kw::proc;

namespace {

// Signals, normalisations and channels are matched to these angles by index, so a change of order
// here must be made in kTrueNormalisations too; index 1 is 90°.
const std::vector<double> kAnglesDeg = {45.0, 90.0, 135.0};

// The detector reads R_θ/(C·n_θ) with the constant and normalisations the calibration has to find.
const double kTrueConstant = 2.5e-5;
// Only the product with the constant reaches the signals, 2.5e-5 · 0.8 = 2e-5 at 45°. Since the
// 90° entry is 1.0, that angle alone fixes the constant, and the tests can check constant and
// normalisations separately.
const std::vector<double> kTrueNormalisations = {0.8, 1.0, 1.3};

// One run as the detector delivers it: signals[a][i] belongs to angle kAnglesDeg[a] and slice i.
struct ScatteringRun
{
    GpcSlices slices;
    std::vector<std::vector<double>> signals;
    // Built anew from signals at each call, so a test that alters signals sees the change in its
    // next call.
    std::vector<LsChannel> channels() const
    {
        std::vector<LsChannel> c;
        for (std::size_t a = 0; a < kAnglesDeg.size(); ++a)
            c.push_back({kAnglesDeg[a], signals[a]});
        return c;
    }
};

// The steps depend on each other: cut fills the slices, then the injected mass turns their heights
// into concentrations, then the angles are sampled on the same slices. The checks are EXPECT
// because ASSERT needs a function that returns void; a failure is recorded and the run is still
// returned.
ScatteringRun scatteringRun(const PolymerRun& p)
{
    ScatteringRun run;
    const std::vector<double> c = p.concentrations();
    EXPECT_EQ(GpcSlices::cut(traceOf(p, c), p.startMin, p.endMin, run.slices), Status::Ok);
    EXPECT_EQ(run.slices.computeConcentrations(p.injectedMassG, p.flowMlPerMin), Status::Ok);
    for (std::size_t a = 0; a < kAnglesDeg.size(); ++a) {
        // The Rayleigh ratios cover the whole run; sampling brings them onto the slices. Dividing
        // by constant and normalisation is the inverse of what the calibration must find: at 45° a
        // ratio of 1e-5 becomes 1e-5 / 2e-5 = 0.5.
        std::vector<double> s = run.slices.sample(traceOf(p, p.rayleighRatios(kAnglesDeg[a])));
        for (double& v : s)
            v /= kTrueConstant * kTrueNormalisations[a];
        run.signals.push_back(std::move(s));
    }
    return run;
}

// A narrow polystyrene of 30 kg/mol: Rg 6.6 nm scatters nearly but not quite isotropically.
PolymerRun narrowStandard()
{
    PolymerRun standard;
    standard.m0 = 30000.0;
    // For a log-normal polymer Mw/Mn = exp(σ²), here exp(0.0001) = 1.0001, so one mass can stand
    // for the whole peak within the 1e-3 the calibration is held to.
    standard.sigma = 0.01;
    return standard;
}

} // namespace

TEST(LightScattering, OpticalConstantOfPolystyreneInTetrahydrofuran)
{
    // 4π²·1.407²·0.185² / ((658e-7 cm)⁴·6.02214076e23) = 2.6747 / 1.12893e7 = 2.3693e-7 mol·cm²/g²
    EXPECT_NEAR(LightScattering::opticalConstant(PolymerRun().optics), 2.3693e-7, 0.0005e-7);
}

TEST(LightScattering, NarrowStandardOfKnownMassAndRadiusCalibratesConstantAndAngles)
{
    const PolymerRun standard = narrowStandard();
    const ScatteringRun run = scatteringRun(standard);
    LsDetectorCalibration calibration;
    // The radius has to be given. By P ≈ 1 − q²Rg²/3 a 6.6 nm coil scatters about 0.15 % less than
    // a point at 45° and 0.9 % less at 135°; taken as isotropic, the normalisations would miss the
    // 1e-3 allowed below.
    ASSERT_EQ(LightScattering::calibrate(run.slices, run.channels(), standard.optics, standard.m0,
                                         standard.radiusNm(standard.m0), calibration),
              Status::Ok);
    EXPECT_NEAR(calibration.constant / kTrueConstant, 1.0, 1e-3);
    for (std::size_t a = 0; a < kAnglesDeg.size(); ++a)
        EXPECT_NEAR(calibration.normalisations[a], kTrueNormalisations[a], 1e-3);
}

TEST(LightScattering, ZimmAndDebyeGiveTheBroadSamplesMassesAndRadii)
{
    const PolymerRun standard = narrowStandard();
    LsDetectorCalibration calibration;
    const ScatteringRun standardRun = scatteringRun(standard);
    ASSERT_EQ(LightScattering::calibrate(standardRun.slices, standardRun.channels(), standard.optics,
                                         standard.m0, standard.radiusNm(standard.m0), calibration),
              Status::Ok);

    PolymerRun sample;
    // Set before the run is simulated, because the same optics are handed to sliceMolarMasses and
    // both sides must agree on the concentration effect.
    sample.optics.secondVirial = 4.0e-4;
    const ScatteringRun run = scatteringRun(sample);
    struct Case
    {
        AngularFit fit;
        double tolerance, radiusTolerance;
    };
    // Debye's straight line through M·P(θ) reads the radius of large coils low, as it does on paper.
    for (const Case& c : {Case{AngularFit::Zimm, 1e-3, 1e-3}, Case{AngularFit::Debye, 1e-2, 0.1}}) {
        SCOPED_TRACE(int(c.fit));
        LsSliceResult result;
        ASSERT_EQ(LightScattering::sliceMolarMasses(run.slices, run.channels(), calibration, sample.optics,
                                                    c.fit, LightScattering::kDefaultMinimumFraction, result),
                  Status::Ok);
        for (std::size_t i = 0; i < run.slices.size(); i += 25) {
            // A slice without a mass holds NaN and is skipped. Should all of them be NaN this loop
            // would check nothing, but the distribution below would then report NoSignal and fail
            // the test.
            if (std::isnan(result.molarMasses[i]))
                continue;
            // The true mass comes from the elution curve at the slice's time and does not pass
            // through the detector model.
            const double m = std::pow(10.0, sample.log10M(run.slices.times[i]));
            EXPECT_NEAR(result.molarMasses[i] / m, 1.0, c.tolerance) << "at " << run.slices.times[i];
            EXPECT_NEAR(result.radii[i] / sample.radiusNm(m), 1.0, c.radiusTolerance)
                << "at " << run.slices.times[i];
        }
        MolarMassDistribution d;
        // Plain heights serve as weights: the averages are ratios of sums, so the detector's unit
        // cancels. All slices enter here, not just each 25th.
        ASSERT_EQ(MolarMassDistribution::compute(run.slices.heights, result.molarMasses, d), Status::Ok);
        EXPECT_NEAR(d.averages.mw / sample.mw(), 1.0, 0.01);
    }
}

TEST(LightScattering, OneAngleGivesMassesWithoutRadii)
{
    const PolymerRun sample = narrowStandard();
    const ScatteringRun run = scatteringRun(sample);
    const std::vector<LsChannel> ninety = {run.channels()[1]};
    LsSliceResult result;
    // The calibration is written by hand. The bare constant is right only for the 90° channel,
    // whose normalisation is 1.0; the 45° channel would need 0.8.
    ASSERT_EQ(LightScattering::sliceMolarMasses(run.slices, ninety, {kTrueConstant, {1.0}}, sample.optics,
                                                AngularFit::Zimm, 0.5, result),
              Status::Ok);
    const std::size_t top = std::size_t(
        std::max_element(run.slices.heights.begin(), run.slices.heights.end()) - run.slices.heights.begin());
    // One angle cannot show how the scattering falls with angle. For this coil the fall at 90° is
    // about 0.5 %, which the 1 % tolerance leaves room for.
    EXPECT_NEAR(result.molarMasses[top] / sample.m0, 1.0, 0.01);
    EXPECT_TRUE(std::isnan(result.radii[top]));
}

TEST(LightScattering, RefusesUnusableCalibrationsAndChannels)
{
    const PolymerRun sample;
    ScatteringRun run = scatteringRun(sample);
    LsSliceResult result;
    LsDetectorCalibration calibration;
    // Three normalisations match the three channels, so the zero constant is the only thing left
    // to refuse.
    EXPECT_EQ(LightScattering::sliceMolarMasses(run.slices, run.channels(), {0.0, {1, 1, 1}}, sample.optics,
                                                AngularFit::Zimm, 0.02, result),
              Status::InvalidArgument);
    // Here the constant is usable but one normalisation faces three channels.
    EXPECT_EQ(LightScattering::sliceMolarMasses(run.slices, run.channels(), {1e-5, {1}}, sample.optics,
                                                AngularFit::Zimm, 0.02, result),
              Status::InvalidArgument);
    LsOptics noIncrement = sample.optics;
    // dn/dc enters the optical constant squared, so zero makes the constant itself zero and leaves
    // nothing to calibrate against.
    noIncrement.dndc = 0.0;
    EXPECT_EQ(LightScattering::calibrate(run.slices, run.channels(), noIncrement, 1e5, 0.0, calibration),
              Status::InvalidArgument);
    // One dead angle is enough for a refusal although the other two still carry signal. Mass and
    // radius are the same as in the call above, so NoSignal here also shows that a radius of 0.0
    // is an accepted argument.
    std::fill(run.signals[0].begin(), run.signals[0].end(), 0.0);
    EXPECT_EQ(LightScattering::calibrate(run.slices, run.channels(), sample.optics, 1e5, 0.0, calibration),
              Status::NoSignal);
}
