#include "PolymerRun.h"

#include <cmath>
#include <numbers>

std::vector<double> PolymerRun::times() const
{
    std::vector<double> t;
    for (double x = startMin; x <= endMin + 1e-9; x += intervalMin)
        t.push_back(x);
    return t;
}

double PolymerRun::log10M(double t) const
{
    return calibration[0] + t * (calibration[1] + t * (calibration[2] + t * calibration[3]));
}

std::vector<double> PolymerRun::concentrations() const
{
    std::vector<double> c;
    const double ln10 = std::log(10.0), pi = std::numbers::pi;
    for (double t : times()) {
        const double slope =
            std::abs(ln10 * (calibration[1] + t * (2.0 * calibration[2] + 3.0 * t * calibration[3])));
        const double z = (ln10 * log10M(t) - std::log(m0)) / sigma;
        const double perLnM = injectedMassG * std::exp(-0.5 * z * z) / (sigma * std::sqrt(2.0 * pi));
        c.push_back(perLnM * slope / flowMlPerMin);
    }
    return c;
}

double PolymerRun::mn() const
{
    return m0 * std::exp(-sigma * sigma / 2.0);
}
double PolymerRun::mw() const
{
    return m0 * std::exp(sigma * sigma / 2.0);
}
double PolymerRun::mz() const
{
    return m0 * std::exp(3.0 * sigma * sigma / 2.0);
}
double PolymerRun::mz1() const
{
    return m0 * std::exp(5.0 * sigma * sigma / 2.0);
}
double PolymerRun::radiusNm(double m) const
{
    return radiusPrefactorNm * std::pow(m, radiusExponent);
}

std::vector<double> PolymerRun::rayleighRatios(double angleDeg) const
{
    const double kStar = kw::proc::LightScattering::opticalConstant(optics), pi = std::numbers::pi;
    const double s = std::sin(angleDeg * pi / 360.0), n0 = optics.solventIndex, lambda = optics.wavelengthNm;
    const std::vector<double> t = times(), c = concentrations();
    std::vector<double> r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double m = std::pow(10.0, log10M(t[i])), rg = radiusNm(m);
        const double inverseP = 1.0 + 16.0 * pi * pi * n0 * n0 / (3.0 * lambda * lambda) * rg * rg * s * s;
        r.push_back(c[i] > 0.0 ? kStar * c[i] / (inverseP / m + 2.0 * optics.secondVirial * c[i]) : 0.0);
    }
    return r;
}

std::vector<double> PolymerRun::specificViscosities() const
{
    const std::vector<double> t = times(), c = concentrations();
    std::vector<double> eta;
    for (std::size_t i = 0; i < t.size(); ++i)
        eta.push_back(c[i] * markHouwink.intrinsicViscosity(std::pow(10.0, log10M(t[i]))));
    return eta;
}

kw::proc::Trace traceOf(const PolymerRun& run, const std::vector<double>& values)
{
    return {run.startMin, run.intervalMin, values};
}
