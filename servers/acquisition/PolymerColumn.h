// The polymers a simulated GPC column separates, each eluting along the column's curve as
// kw::proc::PolymerElution describes, so that every detector downstream sees the same polymer; the
// refractive-index response is the sum of dn/dc · c over the polymers.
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
#include <processing/core/PolymerElution.h>
#include <vector>

class PolymerColumn
{
public:
    struct Polymer
    {
        QString name;
        kw::proc::PolymerSample sample;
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
    kw::proc::PolymerElution m_elution{{9.0, -0.35, 0.0, 0.0}, 1.0};
    kw::proc::LsOptics m_optics{658.0, 1.407, 0.0, 0.0};
    std::vector<Polymer> m_polymers;
};
