// A simulated GPC run of a log-normal polymer for the GPC tests, sampled on a time grid: the polymer and
// its elution are kw::proc::PolymerElution's, whose averages are known in closed form.
#pragma once

#include <processing/core/GpcCalibration.h>
#include <processing/core/LightScattering.h>
#include <processing/core/PolymerElution.h>
#include <processing/core/Trace.h>
#include <vector>

struct PolymerRun
{
    // log10 M(t) = c0 + c1·t + c2·t² + c3·t³, falling with time
    std::vector<double> calibration = {9.0, -0.35, 0.0, 0.0};
    double m0 = 1.0e5, sigma = 0.5;
    double injectedMassG = 1.0e-4, flowMlPerMin = 1.0;
    double startMin = 2.0, endMin = 26.0, intervalMin = 0.005;
    kw::proc::MarkHouwink markHouwink = {0.0141, 0.70};       // polystyrene in THF, mL/g
    double radiusPrefactorNm = 0.014, radiusExponent = 0.588; // Rg = a·M^ν
    kw::proc::LsOptics optics = {658.0, 1.407, 0.185, 0.0};

    kw::proc::PolymerSample sample() const;
    kw::proc::PolymerElution elution() const;
    std::vector<double> times() const;
    double log10M(double t) const;
    std::vector<double> concentrations() const; // g/mL at each time
    double mn() const;
    double mw() const;
    double mz() const;
    double mz1() const;
    double radiusNm(double m) const;
    // Excess Rayleigh ratio at angleDeg, with the exact Zimm form of P(θ).
    std::vector<double> rayleighRatios(double angleDeg) const;
    std::vector<double> specificViscosities() const;
};

// A trace over the run's grid with values held by the caller.
kw::proc::Trace traceOf(const PolymerRun& run, const std::vector<double>& values);
