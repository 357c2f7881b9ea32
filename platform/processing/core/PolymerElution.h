// A polymer eluting from a GPC column, as the simulated detectors and the GPC tests see it: a log-normal
// weight distribution in molar mass (about m0 with width sigma in ln M) eluting along the column's curve
// log10 M(t) = c0 + c1·t + c2·t² + c3·t³, so that every detector sees the same polymer:
//
//   c(t)   = m · N(ln M(t); ln m0, sigma) · |d ln M/dt| / flow      [g/mL], m the mass injected
//   eta_sp = c · k · M^alpha                                         (viscometer, dilute limit)
//   R_θ    = K*·c / (1/(M·P(θ)) + 2·A2·c),  1/P = 1 + (16π²n0²/3λ²)·Rg²·sin²(θ/2),  Rg = a·M^ν
//
// The distribution's averages are known in closed form: Mn = m0·e^(−σ²/2), Mw = m0·e^(σ²/2),
// Mz = m0·e^(3σ²/2), Mz+1 = m0·e^(5σ²/2).
#pragma once

#include <processing/core/GpcCalibration.h>
#include <processing/core/LightScattering.h>
#include <vector>

namespace kw::proc {

struct PolymerSample
{
    double m0 = 1.0e5;
    double sigma = 0.5;                     // width in ln M
    MarkHouwink markHouwink{0.0141, 0.70}; // mL/g
    double dndc = 0.185;                    // mL/g
    double radiusPrefactorNm = 0.014;       // Rg = a·M^ν
    double radiusExponent = 0.588;

    double mn() const;
    double mw() const;
    double mz() const;
    double mz1() const;
    double radiusNm(double molarMass) const;
};

class PolymerElution
{
public:
    PolymerElution(std::vector<double> curve, double flowMlPerMin);

    double log10M(double minutes) const;
    double molarMass(double minutes) const;
    // |d ln M / dt|
    double lnMSlope(double minutes) const;
    // g/mL of the sample's polymer at the detector, massG injected.
    double concentration(const PolymerSample& sample, double massG, double minutes) const;
    double specificViscosity(const PolymerSample& sample, double concentration, double minutes) const;
    // The excess Rayleigh ratio (1/cm) at the angle; optics' dn/dc is the sample's.
    double rayleighRatio(const PolymerSample& sample, double concentration, double minutes, double angleDeg,
                         LsOptics optics) const;

private:
    std::vector<double> m_curve;
    double m_flowMlPerMin;
};

} // namespace kw::proc
