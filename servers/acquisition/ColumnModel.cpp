/*
 * Computes what detectors see of a simulated column: each component is a peak with an exponential
 * tail, and polymers are left to PolymerColumn. The constructor supplies a built-in mixture, which
 * Load or LoadJson replaces. AmountsFor turns a sample name into a vector with the components
 * first and the polymers after them; Signal reads the first part and PolymerSignal the rest. Such
 * a vector therefore fits only the model contents it was made from and must be made anew after a
 * load.
 */
#include "ColumnModel.h"

#include "MassScan.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <numbers>

ColumnModel::ColumnModel()
{
    m_components = {
        {QStringLiteral("Uracil"), 0.8, 0.02, 0.01, 0.5, 260.0, 30.0, {{113.0, 1.0}, {70.0, 0.3}}},
        {QStringLiteral("Caffeine"), 1.6, 0.03, 0.015, 1.0, 273.0, 30.0, {{195.0, 1.0}, {138.0, 0.4}}},
        {QStringLiteral("Phenol"), 2.5, 0.035, 0.02, 0.8, 270.0, 25.0, {{95.0, 1.0}, {66.0, 0.2}}}};
    // About 20 µV on a UV detector's scale: a real detector's trace is never flat, and integration that
    // only ever sees a noiseless signal hides its faults.
    m_baseline.noise = kDefaultNoise;
}

bool ColumnModel::Load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // At most 4 MiB are read; a longer file is cut there, which normally leaves JSON that does not
    // parse.
    return LoadJson(file.read(4 * 1024 * 1024), error);
}

// Everything is read into locals and moved into the members only at the end, so a refused document
// leaves the model as it was. `error` may be null.
bool ColumnModel::LoadJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = parseError.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    std::vector<Component> components;
    for (const QJsonValue& v : root[u"components"].toArray()) {
        const QJsonObject o = v.toObject();
        Component c;
        c.name = o[u"name"].toString();
        // Each default is the component's own initial value, so a missing key leaves it unchanged.
        c.retention = o[u"retention"].toDouble(c.retention);
        c.sigma = o[u"sigma"].toDouble(c.sigma);
        c.tau = o[u"tau"].toDouble(c.tau);
        c.response = o[u"response"].toDouble(c.response);
        c.lambdaMax = o[u"lambdaMax"].toDouble(c.lambdaMax);
        c.bandwidth = o[u"bandwidth"].toDouble(c.bandwidth);
        // Sigma and bandwidth are divisors in Emg and Signal, so zero is refused. A tau of zero is
        // allowed, because Emg then uses a plain Gaussian.
        if (c.name.isEmpty() || !(c.sigma > 0.0) || c.tau < 0.0 || !(c.bandwidth > 0.0) ||
            c.retention < 0.0) {
            if (error)
                *error = QStringLiteral("component %1: needs a name, sigma > 0, tau >= 0, bandwidth > 0")
                             .arg(components.size() + 1);
            return false;
        }
        if (!MassScan::ReadIons(o, components.size(), c.ions, error))
            return false;
        components.push_back(c);
    }
    // Loading works on a copy, so a failure here or further down does not disturb the polymers in
    // use.
    PolymerColumn polymers = m_polymers;
    if (!polymers.Load(root, error))
        return false;
    if (components.empty() && polymers.Polymers().empty()) {
        if (error)
            *error = QStringLiteral("no components");
        return false;
    }
    const QJsonObject baseline = root[u"baseline"].toObject();
    // Missing values become 0, so a document without a baseline gives a noiseless trace, not the
    // constructor's default noise.
    Baseline b{baseline[u"offset"].toDouble(), baseline[u"drift"].toDouble(), baseline[u"noise"].toDouble()};
    if (b.noise < 0.0) {
        if (error)
            *error = QStringLiteral("negative noise");
        return false;
    }
    decltype(m_samples) samples;
    const QJsonObject samplesObject = root[u"samples"].toObject();
    // The names are not compared with the components here; one that matches nothing simply has no
    // effect in AmountsFor.
    for (auto it = samplesObject.begin(); it != samplesObject.end(); ++it) {
        std::vector<std::pair<QString, double>> amounts;
        const QJsonObject o = it.value().toObject();
        for (auto a = o.begin(); a != o.end(); ++a)
            amounts.emplace_back(a.key(), a.value().toDouble());
        samples.emplace_back(it.key(), std::move(amounts));
    }
    m_components = std::move(components);
    m_polymers = std::move(polymers);
    m_samples = std::move(samples);
    m_baseline = b;
    m_seed = unsigned(root[u"seed"].toInt(1));
    return true;
}

// A known sample gets 0 for whatever it does not list; an unknown one gets 1 throughout. With
// three components, Caffeine second, and two polymers, a sample listing only Caffeine at 2 gives
// 0, 2, 0, 0, 0. A name shared by a component and a polymer sets both.
ColumnModel::Amounts ColumnModel::AmountsFor(const QString& sampleName) const
{
    for (const auto& [name, amounts] : m_samples) {
        if (name != sampleName)
            continue;
        const std::vector<PolymerColumn::Polymer>& polymers = m_polymers.Polymers();
        Amounts out(m_components.size() + polymers.size(), 0.0);
        for (const auto& [component, amount] : amounts) {
            for (std::size_t i = 0; i < m_components.size(); ++i)
                if (m_components[i].name == component)
                    out[i] = amount;
            for (std::size_t i = 0; i < polymers.size(); ++i)
                if (polymers[i].name == component)
                    out[m_components.size() + i] = amount;
        }
        return out;
    }
    return Amounts(m_components.size() + m_polymers.Polymers().size(), 1.0);
}

// Gaussian of width sigma around mu, convolved with an exponential decay of time tau, with unit
// area. Sigma must be above 0.
double ColumnModel::Emg(double t, double mu, double sigma, double tau)
{
    const double d = t - mu;
    if (tau < 1e-6 * sigma) // no tail: a plain Gaussian
        return std::exp(-d * d / (2 * sigma * sigma)) / (sigma * std::sqrt(2 * std::numbers::pi));
    // z grows towards the front of the peak. With sigma 0.02 and tau 0.01 it is 1.41 at the
    // centre, where the direct form gives about 16.8, and it reaches 5 about 0.1 before the
    // centre.
    const double z = (sigma / tau - d / sigma) / std::numbers::sqrt2;
    if (z < 5.0) {
        // Direct form: its exponent stays bounded while erfc(z) is not tiny.
        const double lambda = 1.0 / tau;
        return lambda / 2 * std::exp(lambda * (-d) + lambda * lambda * sigma * sigma / 2) * std::erfc(z);
    }
    // Far side of the tail: exp(z^2) erfc(z) by its asymptotic series avoids overflow times underflow.
    const double z2 = z * z;
    // At z = 5 the bracket is 1 - 0.02 + 0.0012, and the first term left out is only about 0.0001,
    // so the two forms join closely.
    const double erfcx = (1.0 - 1.0 / (2 * z2) + 3.0 / (4 * z2 * z2)) / (z * std::sqrt(std::numbers::pi));
    return std::exp(-d * d / (2 * sigma * sigma)) * erfcx / (2 * tau);
}

// Amounts count for an injection of 10 microlitres: 20 doubles the signal, while a volume of 0 or
// less counts as 10.
double ColumnModel::Signal(const Amounts& amounts, double volumeMicrolitres, double minutes,
                           double wavelength) const
{
    const double volumeFactor = volumeMicrolitres > 0.0 ? volumeMicrolitres / 10.0 : 1.0;
    double y = 0.0;
    // Stopping at the shorter length leaves out the polymer entries that follow the components.
    for (std::size_t i = 0; i < m_components.size() && i < amounts.size(); ++i) {
        if (amounts[i] == 0.0)
            continue;
        const Component& c = m_components[i];
        double spectral = 1.0;
        // A negative wavelength skips the absorption band. Otherwise a component one bandwidth
        // away from its maximum still gives exp(-0.5), about 61 %.
        if (wavelength >= 0.0) {
            const double dl = wavelength - c.lambdaMax;
            spectral = std::exp(-dl * dl / (2 * c.bandwidth * c.bandwidth));
        }
        y += amounts[i] * c.response * volumeFactor * spectral * Emg(minutes, c.retention, c.sigma, c.tau);
    }
    return y;
}

double ColumnModel::PolymerSignal(const Amounts& amounts, double volumeMicrolitres, double minutes,
                                  const QString& detects, double angleDeg) const
{
    // A vector without polymer entries ends here, which also keeps the slice below within its
    // bounds.
    if (amounts.size() <= m_components.size() || detects.isEmpty())
        return 0.0;
    const std::vector<double> masses = PolymerColumn::MassesInjected(
        Amounts(amounts.begin() + std::ptrdiff_t(m_components.size()), amounts.end()), volumeMicrolitres);
    if (detects == u"refractive")
        return m_polymers.Refractive(masses, minutes);
    if (detects == u"viscosity")
        return m_polymers.SpecificViscosity(masses, minutes);
    if (detects == u"scattering")
        return m_polymers.RayleighRatio(masses, minutes, angleDeg);
    return 0.0;
}

double ColumnModel::ApexTime(std::size_t component) const
{
    // at() throws for an index out of range.
    const Component& c = m_components.at(component);
    // Golden-section search between the centre and a few widths of tail after it, where the single
    // maximum of the peak lies.
    double a = c.retention, b = c.retention + 3 * c.sigma + 3 * c.tau;
    // Each round keeps about 61.8 % of the interval, so 100 rounds shrink it below the precision
    // of a double.
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 100; ++i) {
        const double x1 = b - g * (b - a), x2 = a + g * (b - a);
        if (Emg(x1, c.retention, c.sigma, c.tau) < Emg(x2, c.retention, c.sigma, c.tau))
            a = x1;
        else
            b = x2;
    }
    return (a + b) / 2;
}
