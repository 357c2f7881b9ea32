#include "PolymerColumn.h"

#include <QJsonArray>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPolymerAvogadro = 6.02214076e23;
constexpr double kPolymerCmPerNm = 1e-7;
constexpr double kGramsPerMgMlMicrolitre = 1e-6; // mg/mL × µL = µg

} // namespace

bool PolymerColumn::Load(const QJsonObject& root, QString* error)
{
    const QJsonObject gpc = root[u"gpc"].toObject();
    std::vector<double> curve = m_curve;
    if (gpc.contains(u"curve")) {
        curve.clear();
        for (const QJsonValue& v : gpc[u"curve"].toArray())
            curve.push_back(v.toDouble());
    }
    std::vector<Polymer> polymers;
    for (const QJsonValue& v : root[u"polymers"].toArray()) {
        const QJsonObject o = v.toObject();
        Polymer p;
        p.name = o[u"name"].toString();
        p.m0 = o[u"m0"].toDouble(p.m0);
        p.sigma = o[u"sigma"].toDouble(p.sigma);
        p.k = o[u"k"].toDouble(p.k);
        p.alpha = o[u"alpha"].toDouble(p.alpha);
        p.dndc = o[u"dndc"].toDouble(p.dndc);
        p.rgPrefactorNm = o[u"rgPrefactor"].toDouble(p.rgPrefactorNm);
        p.rgExponent = o[u"rgExponent"].toDouble(p.rgExponent);
        if (p.name.isEmpty() || !(p.m0 > 0.0) || !(p.sigma > 0.0) || !(p.k > 0.0)) {
            if (error)
                *error = QStringLiteral("polymer %1: needs a name, m0 > 0, sigma > 0, k > 0")
                             .arg(polymers.size() + 1);
            return false;
        }
        polymers.push_back(p);
    }
    const double flow = gpc[u"flow"].toDouble(m_flowMlPerMin);
    if (curve.empty() || curve.size() > 4 || !(flow > 0.0)) {
        if (error)
            *error = QStringLiteral("gpc: needs a curve of one to four coefficients and a flow > 0");
        return false;
    }
    m_curve = std::move(curve);
    m_flowMlPerMin = flow;
    m_wavelengthNm = gpc[u"wavelength"].toDouble(m_wavelengthNm);
    m_solventIndex = gpc[u"solventIndex"].toDouble(m_solventIndex);
    m_polymers = std::move(polymers);
    return true;
}

std::vector<double> PolymerColumn::MassesInjected(const std::vector<double>& amounts,
                                                  double volumeMicrolitres)
{
    std::vector<double> masses;
    for (double a : amounts)
        masses.push_back(a * volumeMicrolitres * kGramsPerMgMlMicrolitre);
    return masses;
}

double PolymerColumn::log10M(double minutes) const
{
    double value = 0.0;
    for (auto c = m_curve.rbegin(); c != m_curve.rend(); ++c)
        value = value * minutes + *c;
    return value;
}

double PolymerColumn::lnMSlope(double minutes) const
{
    double slope = 0.0;
    for (std::size_t i = m_curve.size(); i-- > 1;)
        slope = slope * minutes + double(i) * m_curve[i];
    return std::abs(std::log(10.0) * slope);
}

double PolymerColumn::Concentration(std::size_t polymer, double massG, double minutes) const
{
    const Polymer& p = m_polymers.at(polymer);
    const double z = (std::log(10.0) * log10M(minutes) - std::log(p.m0)) / p.sigma;
    const double perLnM = massG * std::exp(-0.5 * z * z) / (p.sigma * std::sqrt(2.0 * std::numbers::pi));
    return perLnM * lnMSlope(minutes) / m_flowMlPerMin;
}

double PolymerColumn::Refractive(const std::vector<double>& massesG, double minutes) const
{
    double y = 0.0;
    for (std::size_t i = 0; i < m_polymers.size() && i < massesG.size(); ++i)
        y += m_polymers[i].dndc * Concentration(i, massesG[i], minutes);
    return y;
}

double PolymerColumn::SpecificViscosity(const std::vector<double>& massesG, double minutes) const
{
    const double m = std::pow(10.0, log10M(minutes));
    double y = 0.0;
    for (std::size_t i = 0; i < m_polymers.size() && i < massesG.size(); ++i)
        y += Concentration(i, massesG[i], minutes) * m_polymers[i].k * std::pow(m, m_polymers[i].alpha);
    return y;
}

double PolymerColumn::RayleighRatio(const std::vector<double>& massesG, double minutes, double angleDeg) const
{
    const double m = std::pow(10.0, log10M(minutes)), pi = std::numbers::pi, n0 = m_solventIndex;
    const double s = std::sin(angleDeg * pi / 360.0), lambdaCm = m_wavelengthNm * kPolymerCmPerNm;
    double y = 0.0;
    for (std::size_t i = 0; i < m_polymers.size() && i < massesG.size(); ++i) {
        const Polymer& p = m_polymers[i];
        const double kStar =
            4.0 * pi * pi * n0 * n0 * p.dndc * p.dndc / (std::pow(lambdaCm, 4) * kPolymerAvogadro);
        const double rg = p.rgPrefactorNm * std::pow(m, p.rgExponent);
        const double inverseP =
            1.0 + 16.0 * pi * pi * n0 * n0 / (3.0 * m_wavelengthNm * m_wavelengthNm) * rg * rg * s * s;
        y += kStar * Concentration(i, massesG[i], minutes) * m / inverseP;
    }
    return y;
}
