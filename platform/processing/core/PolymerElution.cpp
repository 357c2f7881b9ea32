/*
 * Predicts what detectors read at a given time for a polymer with a log-normal mass distribution.
 * The polynomial curve turns time into molar mass, and concentration combines the distribution at
 * that mass with the curve's slope. specificViscosity and rayleighRatio look the mass up again, so
 * the concentration passed to them has to belong to the same time.
 */
#include "PolymerElution.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace kw::proc {

double PolymerSample::mn() const
{
    return m0 * std::exp(-sigma * sigma / 2.0);
}

double PolymerSample::mw() const
{
    return m0 * std::exp(sigma * sigma / 2.0);
}

double PolymerSample::mz() const
{
    return m0 * std::exp(3.0 * sigma * sigma / 2.0);
}

double PolymerSample::mz1() const
{
    return m0 * std::exp(5.0 * sigma * sigma / 2.0);
}

double PolymerSample::radiusNm(double molarMass) const
{
    return radiusPrefactorNm * std::pow(molarMass, radiusExponent);
}

PolymerElution::PolymerElution(std::vector<double> curve, double flowMlPerMin)
    : m_curve(std::move(curve)), m_flowMlPerMin(flowMlPerMin)
{
}

double PolymerElution::log10M(double minutes) const
{
    // Horner's scheme from the highest coefficient down: {10, -0.5} at 8 minutes gives -0.5 · 8 +
    // 10 = 6, a molar mass of 10^6.
    double value = 0.0;
    for (auto c = m_curve.rbegin(); c != m_curve.rend(); ++c)
        value = value * minutes + *c;
    return value;
}

double PolymerElution::molarMass(double minutes) const
{
    return std::pow(10.0, log10M(minutes));
}

double PolymerElution::lnMSlope(double minutes) const
{
    double slope = 0.0;
    // Horner's scheme on the derivative; it stops at i = 1 because the constant term has no slope.
    for (std::size_t i = m_curve.size(); i-- > 1;)
        slope = slope * minutes + double(i) * m_curve[i];
    // The absolute value keeps the concentration positive where mass falls with time.
    return std::abs(std::log(10.0) * slope);
}

double PolymerElution::concentration(const PolymerSample& sample, double massG, double minutes) const
{
    const double z = (std::log(10.0) * log10M(minutes) - std::log(sample.m0)) / sample.sigma;
    const double perLnM = massG * std::exp(-0.5 * z * z) / (sample.sigma * std::sqrt(2.0 * std::numbers::pi));
    return perLnM * lnMSlope(minutes) / m_flowMlPerMin;
}

double PolymerElution::specificViscosity(const PolymerSample& sample, double concentration, double minutes) const
{
    return concentration * sample.markHouwink.intrinsicViscosity(molarMass(minutes));
}

double PolymerElution::rayleighRatio(const PolymerSample& sample, double concentration, double minutes,
                                     double angleDeg, LsOptics optics) const
{
    if (concentration <= 0.0)
        return 0.0;
    // optics is a copy, so the caller's value is untouched.
    optics.dndc = sample.dndc;
    const double pi = std::numbers::pi, n0 = optics.solventIndex, lambda = optics.wavelengthNm;
    // Dividing by 360 both halves the angle and converts it to radians: 90° becomes π/4.
    const double m = molarMass(minutes), rg = sample.radiusNm(m), s = std::sin(angleDeg * pi / 360.0);
    const double inverseP = 1.0 + 16.0 * pi * pi * n0 * n0 / (3.0 * lambda * lambda) * rg * rg * s * s;
    return LightScattering::opticalConstant(optics) * concentration /
           (inverseP / m + 2.0 * optics.secondVirial * concentration);
}

} // namespace kw::proc
