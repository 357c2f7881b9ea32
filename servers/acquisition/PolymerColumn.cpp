/*
 * Computes what detectors see of polymers eluting from a simulated GPC column. Load replaces the
 * elution curve, the optics and the polymer list together; MassesInjected turns a sample's amounts
 * into grams, which the detector methods take by polymer index. Each detector signal is a sum over
 * the polymers, with Concentration giving what each contributes at that minute.
 */
#include "PolymerColumn.h"

#include <QJsonArray>

namespace {

constexpr double kGramsPerMgMlMicrolitre = 1e-6; // mg/mL × µL = µg

} // namespace

bool PolymerColumn::Load(const QJsonObject& root, QString* error)
{
    const QJsonObject gpc = root[u"gpc"].toObject();
    std::vector<double> curve = {9.0, -0.35, 0.0, 0.0};
    // A curve given in the file replaces the default whole; one that is not an array comes out
    // empty and is refused below.
    if (gpc.contains(u"curve")) {
        curve.clear();
        for (const QJsonValue& v : gpc[u"curve"].toArray())
            curve.push_back(v.toDouble());
    }
    // Collected aside, so that a failure further down leaves the column as it was.
    std::vector<Polymer> polymers;
    for (const QJsonValue& v : root[u"polymers"].toArray()) {
        const QJsonObject o = v.toObject();
        Polymer p;
        p.name = o[u"name"].toString();
        kw::proc::PolymerSample& s = p.sample;
        // A missing or non-numeric field keeps the sample's own default.
        s.m0 = o[u"m0"].toDouble(s.m0);
        s.sigma = o[u"sigma"].toDouble(s.sigma);
        s.markHouwink.k = o[u"k"].toDouble(s.markHouwink.k);
        s.markHouwink.alpha = o[u"alpha"].toDouble(s.markHouwink.alpha);
        s.dndc = o[u"dndc"].toDouble(s.dndc);
        s.radiusPrefactorNm = o[u"rgPrefactor"].toDouble(s.radiusPrefactorNm);
        s.radiusExponent = o[u"rgExponent"].toDouble(s.radiusExponent);
        if (p.name.isEmpty() || !(s.m0 > 0.0) || !(s.sigma > 0.0) || !(s.markHouwink.k > 0.0)) {
            if (error)
                *error = QStringLiteral("polymer %1: needs a name, m0 > 0, sigma > 0, k > 0")
                             .arg(polymers.size() + 1);
            return false;
        }
        polymers.push_back(p);
    }
    const double flow = gpc[u"flow"].toDouble(1.0);
    if (curve.empty() || curve.size() > 4 || !(flow > 0.0)) {
        if (error)
            *error = QStringLiteral("gpc: needs a curve of one to four coefficients and a flow > 0");
        return false;
    }
    // The checks are all behind; the members change only from here on.
    m_elution = kw::proc::PolymerElution(std::move(curve), flow);
    m_optics.wavelengthNm = gpc[u"wavelength"].toDouble(658.0);
    m_optics.solventIndex = gpc[u"solventIndex"].toDouble(1.407);
    m_polymers = std::move(polymers);
    return true;
}

std::vector<double> PolymerColumn::MassesInjected(const std::vector<double>& amounts,
                                                  double volumeMicrolitres)
{
    // 2 mg/mL in 100 µL is 200 µg, or 2e-4 g.
    std::vector<double> masses;
    for (double a : amounts)
        masses.push_back(a * volumeMicrolitres * kGramsPerMgMlMicrolitre);
    return masses;
}

double PolymerColumn::Concentration(std::size_t polymer, double massG, double minutes) const
{
    // at() throws std::out_of_range for a polymer index the column lacks.
    return m_elution.concentration(m_polymers.at(polymer).sample, massG, minutes);
}

double PolymerColumn::Refractive(const std::vector<double>& massesG, double minutes) const
{
    double y = 0.0;
    // Stops at the shorter list: polymers without a mass add nothing, and masses beyond the
    // polymers are ignored.
    for (std::size_t i = 0; i < m_polymers.size() && i < massesG.size(); ++i)
        y += m_polymers[i].sample.dndc * Concentration(i, massesG[i], minutes);
    return y;
}

double PolymerColumn::SpecificViscosity(const std::vector<double>& massesG, double minutes) const
{
    double y = 0.0;
    for (std::size_t i = 0; i < m_polymers.size() && i < massesG.size(); ++i)
        y += m_elution.specificViscosity(m_polymers[i].sample, Concentration(i, massesG[i], minutes), minutes);
    return y;
}

double PolymerColumn::RayleighRatio(const std::vector<double>& massesG, double minutes, double angleDeg) const
{
    // Each polymer scatters by its own concentration; the sum has no term between polymers.
    double y = 0.0;
    for (std::size_t i = 0; i < m_polymers.size() && i < massesG.size(); ++i)
        y += m_elution.rayleighRatio(m_polymers[i].sample, Concentration(i, massesG[i], minutes), minutes, angleDeg,
                                     m_optics);
    return y;
}
