/*
 * Turns the plain parameters of a simulated run into kw::proc sample and elution objects and
 * evaluates them over a time grid. Both objects are rebuilt from the fields when needed and
 * nothing is cached, so a test can change a field between calls. The series methods share the grid
 * of times(), so index i is the same instant in each, and traceOf gives such a series its time
 * axis.
 */
#include "PolymerRun.h"

std::vector<double> PolymerRun::times() const
{
    std::vector<double> t;
    // The 1e-9 absorbs rounding from the repeated addition, so endMin itself is sampled: 2 to 26
    // by 0.005 gives 4801 points. intervalMin must be positive for the loop to end.
    for (double x = startMin; x <= endMin + 1e-9; x += intervalMin)
        t.push_back(x);
    return t;
}

kw::proc::PolymerSample PolymerRun::sample() const
{
    return {m0, sigma, markHouwink, optics.dndc, radiusPrefactorNm, radiusExponent};
}

kw::proc::PolymerElution PolymerRun::elution() const
{
    return {calibration, flowMlPerMin};
}

double PolymerRun::log10M(double t) const
{
    return elution().log10M(t);
}

std::vector<double> PolymerRun::concentrations() const
{
    const kw::proc::PolymerElution e = elution();
    std::vector<double> c;
    for (double t : times())
        c.push_back(e.concentration(sample(), injectedMassG, t));
    return c;
}

double PolymerRun::mn() const
{
    return sample().mn();
}
double PolymerRun::mw() const
{
    return sample().mw();
}
double PolymerRun::mz() const
{
    return sample().mz();
}
double PolymerRun::mz1() const
{
    return sample().mz1();
}
double PolymerRun::radiusNm(double m) const
{
    return sample().radiusNm(m);
}

std::vector<double> PolymerRun::rayleighRatios(double angleDeg) const
{
    const kw::proc::PolymerElution e = elution();
    const std::vector<double> t = times(), c = concentrations();
    std::vector<double> r;
    for (std::size_t i = 0; i < t.size(); ++i)
        r.push_back(e.rayleighRatio(sample(), c[i], t[i], angleDeg, optics));
    return r;
}

std::vector<double> PolymerRun::specificViscosities() const
{
    const kw::proc::PolymerElution e = elution();
    const std::vector<double> t = times(), c = concentrations();
    std::vector<double> eta;
    for (std::size_t i = 0; i < t.size(); ++i)
        eta.push_back(e.specificViscosity(sample(), c[i], t[i]));
    return eta;
}

kw::proc::Trace traceOf(const PolymerRun& run, const std::vector<double>& values)
{
    return {run.startMin, run.intervalMin, values};
}
