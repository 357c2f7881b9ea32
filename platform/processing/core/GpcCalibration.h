// The GPC calibration curve: where on the time axis a polymer of a given molar mass elutes, fitted to
// narrow standards or given by its coefficients. The curve holds log10 of a size measure against
// retention time as a polynomial of up to the fifth degree, fitted or given:
//
//   conventional:  log10 M(t)        = c0 + c1·t + ... + c5·t⁵
//   universal:     log10 (M·[η])(t)  = c0 + c1·t + ... + c5·t⁵,  [η] = k_s·M^alpha_s of each standard
//
// Universal calibration rests on the hydrodynamic volume M·[η] being what the column separates, so a
// sample of another polymer elutes with M = J(t)/[η] when its intrinsic viscosity is measured, or
// M = (J(t)/k)^(1/(1+alpha)) from its own Mark-Houwink constants.
#pragma once

#include "CalibrationCurve.h"

#include <vector>

namespace kw::proc {

struct GpcStandard
{
    double time = 0.0;      // minutes, at the standard's peak
    double molarMass = 0.0; // g/mol, its peak molar mass
};

struct MarkHouwink
{
    double k = 0.0;     // mL/g
    double alpha = 0.0; // dimensionless
    bool valid() const { return k > 0.0 && alpha > -1.0; }
    double intrinsicViscosity(double molarMass) const; // mL/g
};

class GpcCalibration
{
public:
    // type is Linear, Quadratic or Cubic; refuses standards without positive molar masses.
    static Status fitConventional(const std::vector<GpcStandard>& standards, FitType type,
                                  GpcCalibration& out);
    // The standards' polymer follows standardsPolymer.
    static Status fitUniversal(const std::vector<GpcStandard>& standards, const MarkHouwink& standardsPolymer,
                               FitType type, GpcCalibration& out);

    // The polynomial of `order` (1 to 5) fitted to the standards; universal with standardsPolymer given.
    // TooFewLevels with fewer distinct times than coefficients.
    static Status fitPolynomial(const std::vector<GpcStandard>& standards, const MarkHouwink* standardsPolymer,
                                int order, GpcCalibration& out);

    // A curve of known coefficients c0.. (at most six); refuses none or more.
    static Status fromCoefficients(const std::vector<double>& coefficients, bool universal,
                                   GpcCalibration& out);

    bool universal() const { return m_universal; }
    const std::vector<double>& coefficients() const { return m_coefficients; } // c0..
    double rSquared() const { return m_rSquared; } // of the fit; 1 for given coefficients

    // log10 of the molar mass (conventional) or of the hydrodynamic volume M·[η] (universal) at time.
    double log10Size(double time) const;
    // The molar mass of the sample at time: conventional directly; universal from the sample's own
    // Mark-Houwink constants. NaN when a universal curve is asked without valid constants.
    double molarMass(double time, const MarkHouwink& sample = {}) const;

private:
    static Status fit(const std::vector<GpcStandard>& standards, const MarkHouwink* polymer, FitType type,
                      GpcCalibration& out);

    std::vector<double> m_coefficients;
    double m_rSquared = 1.0;
    bool m_universal = false;
};

} // namespace kw::proc
