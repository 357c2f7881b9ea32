// GPC calibration curves, conventional and universal, fitted to narrow standards.
#include "PolymerRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/GpcCalibration.h>

using namespace kw::proc;

namespace {

// The polynomial gives log10 of the molar mass, not the mass: {9, -0.35, 0, 0} at time 10 gives
// 5.5, a mass of about 316,000. All four coefficients are read, so shorter curves are padded with
// zeros.
std::vector<GpcStandard> standardsAlong(const std::vector<double>& c, const std::vector<double>& times)
{
    std::vector<GpcStandard> standards;
    for (double t : times)
        standards.push_back({t, std::pow(10.0, c[0] + t * (c[1] + t * (c[2] + t * c[3])))});
    return standards;
}

// Seven distinct times, one more than the six coefficients of a fifth-order fit.
const std::vector<double> kStandardTimes = {8.0, 10.0, 12.5, 15.0, 17.0, 19.5, 22.0};

} // namespace

TEST(GpcCalibration, ACubicThroughNarrowStandardsGivesTheirMolarMassesBack)
{
    // This curve falls at every time, from log M of about 6.72 at 8 to 3.72 at 22.
    const std::vector<double> c = {10.2, -0.62, 0.028, -0.0006};
    GpcCalibration curve;
    ASSERT_EQ(GpcCalibration::fitConventional(standardsAlong(c, kStandardTimes), FitType::Cubic, curve),
              Status::Ok);
    EXPECT_FALSE(curve.universal());
    // Masses are compared as logarithms because they span three decades; apart from 8.0, the times
    // lie between standards.
    for (double t : {8.0, 11.3, 16.0, 21.9})
        EXPECT_NEAR(std::log10(curve.molarMass(t)), c[0] + t * (c[1] + t * (c[2] + t * c[3])), 1e-9);
    EXPECT_NEAR(curve.rSquared(), 1.0, 1e-12);

    // The coefficients alone have to reproduce the curve, without the standards. An empty list and
    // one of seven are both refused.
    GpcCalibration given;
    ASSERT_EQ(GpcCalibration::fromCoefficients(curve.coefficients(), false, given), Status::Ok);
    EXPECT_NEAR(given.log10Size(13.0), curve.log10Size(13.0), 1e-12);
    EXPECT_EQ(GpcCalibration::fromCoefficients(std::vector<double>(7, 1.0), false, given), Status::InvalidArgument);
    EXPECT_EQ(GpcCalibration::fromCoefficients({}, false, given), Status::InvalidArgument);
}

TEST(GpcCalibration, UniversalCurveGivesAnotherPolymerItsMassFromItsOwnMarkHouwinkConstants)
{
    // Polystyrene standards; the sample is PMMA (k 0.0094 mL/g, alpha 0.72) of the same hydrodynamic
    // volume M·[η] at each time.
    const PolymerRun run;
    const MarkHouwink polystyrene = run.markHouwink, pmma = {0.0094, 0.72};
    std::vector<GpcStandard> standards;
    for (double t : kStandardTimes)
        standards.push_back({t, std::pow(10.0, run.log10M(t))});
    GpcCalibration curve;
    ASSERT_EQ(GpcCalibration::fitUniversal(standards, polystyrene, FitType::Linear, curve), Status::Ok);
    EXPECT_TRUE(curve.universal());
    for (double t : {9.0, 14.0, 20.0}) {
        // The polystyrene mass at this time fixes the hydrodynamic volume. The PMMA mass m is
        // checked by putting it back into m·[η](m), which must give that volume again; with the
        // standards' own constants the curve returns their own mass.
        const double ps = std::pow(10.0, run.log10M(t)), volume = ps * polystyrene.intrinsicViscosity(ps);
        const double m = curve.molarMass(t, pmma);
        EXPECT_NEAR(m * pmma.intrinsicViscosity(m) / volume, 1.0, 1e-9);
        EXPECT_NEAR(curve.molarMass(t, polystyrene) / ps, 1.0, 1e-9);
    }
    // A universal curve holds volumes, so without Mark-Houwink constants there is no mass to give
    // and the result is NaN.
    EXPECT_TRUE(std::isnan(curve.molarMass(12.0)));
}

TEST(GpcCalibration, RefusesUnusableStandardsAndFits)
{
    const std::vector<double> c = {9.0, -0.35, 0.0, 0.0};
    GpcCalibration curve;
    std::vector<GpcStandard> bad = standardsAlong(c, kStandardTimes);
    // A mass of zero has no logarithm, and one such standard is enough to refuse the whole fit.
    bad[2].molarMass = 0.0;
    EXPECT_EQ(GpcCalibration::fitConventional(bad, FitType::Linear, curve), Status::InvalidArgument);
    EXPECT_EQ(GpcCalibration::fitConventional(standardsAlong(c, {8.0, 9.0, 10.0}), FitType::Cubic, curve),
              Status::TooFewLevels);
    EXPECT_EQ(
        GpcCalibration::fitConventional(standardsAlong(c, kStandardTimes), FitType::PointToPoint, curve),
        Status::InvalidArgument);
    // With k = 0 the intrinsic viscosity is zero, so the standards have no volume to take the
    // logarithm of.
    EXPECT_EQ(
        GpcCalibration::fitUniversal(standardsAlong(c, kStandardTimes), {0.0, 0.7}, FitType::Linear, curve),
        Status::InvalidArgument);
}

TEST(GpcCalibration, APolynomialOfEachOrderGivesItsOwnCoefficientsBack)
{
    // A fifth-order curve kept within a plausible range of log M over the standards' times.
    const std::vector<double> fifth = {6.0, 0.3, -0.05, 0.002, -4e-5, 3e-7};
    for (int order = 1; order <= 5; ++order) {
        SCOPED_TRACE(order);
        // Each order uses the leading order + 1 coefficients: order 2 takes {6.0, 0.3, -0.05}.
        const std::vector<double> c(fifth.begin(), fifth.begin() + order + 1);
        std::vector<GpcStandard> standards;
        for (double t : kStandardTimes) {
            double log = 0.0;
            // Horner's rule from the highest coefficient down.
            for (auto a = c.rbegin(); a != c.rend(); ++a)
                log = log * t + *a;
            standards.push_back({t, std::pow(10.0, log)});
        }
        GpcCalibration curve;
        ASSERT_EQ(GpcCalibration::fitPolynomial(standards, nullptr, order, curve), Status::Ok);
        ASSERT_EQ(curve.coefficients().size(), c.size());
        for (std::size_t k = 0; k < c.size(); ++k)
            EXPECT_NEAR(curve.coefficients()[k], c[k], 1e-6 * std::max(1.0, std::abs(c[k])) + 1e-9) << k;
        // As many standards as the order is one fewer than the coefficients to find.
        const std::vector<GpcStandard> tooFew(standards.begin(), standards.begin() + order);
        EXPECT_EQ(GpcCalibration::fitPolynomial(tooFew, nullptr, order, curve), Status::TooFewLevels);
    }
    GpcCalibration curve;
    // Seven standards would suffice for the seven coefficients of order 6, so it is the order
    // itself that is refused.
    EXPECT_EQ(GpcCalibration::fitPolynomial(standardsAlong({9.0, -0.35, 0, 0}, kStandardTimes), nullptr, 6, curve),
              Status::InvalidArgument);
}
