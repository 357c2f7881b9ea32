/*
 * Turns a component's simulation-file object into ion lines, and sums such lines into one detector
 * scan. ReadIons yields pairs of m/z and relative intensity; Fill weights each pair by how much of
 * its component elutes at the given minute. Neither keeps state of its own: the random generator
 * comes from the caller and advances with the noise drawn.
 */
#include "MassScan.h"

#include <QJsonArray>
#include <cmath>

namespace MassScan {

bool ReadIons(const QJsonObject& component, std::size_t index, std::vector<std::pair<double, double>>& ions,
              QString* error)
{
    ions.clear();
    if (!component.contains(u"mass")) {
        ions.emplace_back(150.0 + 40.0 * double(index), 1.0);
        return true;
    }
    ions.emplace_back(component[u"mass"].toDouble(), 1.0);
    for (const QJsonValue& v : component[u"fragments"].toArray()) {
        const QJsonArray pair = v.toArray();
        ions.emplace_back(pair.at(0).toDouble(), pair.at(1).toDouble());
    }
    // Written as !(x > 0.0) so that NaN is refused too; a missing or non-numeric value reads as 0
    // and ends here.
    for (const auto& [mz, relative] : ions) {
        if (!(mz > 0.0) || !(relative > 0.0)) {
            if (error)
                *error = QStringLiteral("component %1: masses and intensities must be positive").arg(index + 1);
            return false;
        }
    }
    return true;
}

void Fill(const ColumnModel& model, const ColumnModel::Amounts& amounts, double volumeMicrolitres,
          double minutes, double lowMass, int massCount, double scale, std::mt19937_64& noise,
          std::normal_distribution<double>& gauss, double* scan)
{
    const double sd = model.GetBaseline().noise;
    for (int m = 0; m < massCount; ++m)
        scan[m] = sd > 0.0 ? std::fabs(sd * gauss(noise)) : 0.0;
    // 10 µL is the reference: 20 µL doubles the peaks, and a volume of zero or less counts as 10.
    const double volumeFactor = volumeMicrolitres > 0.0 ? volumeMicrolitres / 10.0 : 1.0;
    const std::vector<ColumnModel::Component>& components = model.Components();
    for (std::size_t i = 0; i < components.size() && i < amounts.size(); ++i) {
        if (amounts[i] == 0.0)
            continue;
        const ColumnModel::Component& c = components[i];
        const double eluted =
            amounts[i] * c.response * volumeFactor * ColumnModel::Emg(minutes, c.retention, c.sigma, c.tau);
        for (const auto& [mz, relative] : c.ions) {
            // With lowMass 100, an ion at m/z 150.4 goes to index 50; ions outside the scan are
            // dropped.
            const long at = std::lround(mz - lowMass);
            if (at >= 0 && at < massCount)
                scan[at] += relative * eluted;
        }
    }
    for (int m = 0; m < massCount; ++m)
        scan[m] *= scale;
}

} // namespace MassScan
