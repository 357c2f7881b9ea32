// The polymers a simulated GPC column separates: each a log-normal weight distribution in molar mass
// (about m0 with width sigma in ln M) eluting along the column's curve log10 M(t) = c0 + c1·t + c2·t² +
// c3·t³, so that every detector downstream sees the same polymer:
//
//   c(t)     = m · N(ln M(t); ln m0, sigma) · |d ln M/dt| / flow          [g/mL], m the mass injected
//   RI       = Σ dn/dc · c                                                  (refractive-index response)
//   eta_sp   = Σ c · k · M^alpha                                            (viscometer, dilute limit)
//   R_θ      = Σ K*·c·M·P(θ),  1/P = 1 + (16π²n0²/3λ²)·Rg²·sin²(θ/2),  Rg = a·M^ν
//
// Simulation file, beside the components (ColumnModel):
//   "gpc": {"curve": [9.0, -0.35, 0, 0], "flow": 1.0, "wavelength": 658, "solventIndex": 1.407},
//   "polymers": [{"name": "PS broad", "m0": 1e5, "sigma": 0.5, "k": 0.0141, "alpha": 0.7,
//                 "dndc": 0.185, "rgPrefactor": 0.014, "rgExponent": 0.588}]
// A sample's polymer amount is its concentration in mg/mL; with the injection volume in microlitres that
// makes the mass injected.
#pragma once

#include <QJsonObject>
#include <QString>
#include <vector>

class PolymerColumn
{
public:
    struct Polymer
    {
        QString name;
        double m0 = 1.0e5;
        double sigma = 0.5;
        double k = 0.0141; // mL/g
        double alpha = 0.7;
        double dndc = 0.185; // mL/g
        double rgPrefactorNm = 0.014;
        double rgExponent = 0.588;
    };

    // Reads "gpc" and "polymers"; false (and the column unchanged) when they are malformed.
    bool Load(const QJsonObject& root, QString* error);
    const std::vector<Polymer>& Polymers() const { return m_polymers; }

    // Masses injected (g), one per polymer, from amounts (mg/mL) and the volume (microlitres).
    static std::vector<double> MassesInjected(const std::vector<double>& amounts, double volumeMicrolitres);

    double Concentration(std::size_t polymer, double massG, double minutes) const;
    double Refractive(const std::vector<double>& massesG, double minutes) const;
    double SpecificViscosity(const std::vector<double>& massesG, double minutes) const;
    double RayleighRatio(const std::vector<double>& massesG, double minutes, double angleDeg) const;

private:
    double log10M(double minutes) const;
    double lnMSlope(double minutes) const;

    std::vector<double> m_curve = {9.0, -0.35, 0.0, 0.0};
    double m_flowMlPerMin = 1.0;
    double m_wavelengthNm = 658.0;
    double m_solventIndex = 1.407;
    std::vector<Polymer> m_polymers;
};
