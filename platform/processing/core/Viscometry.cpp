/*
 * Turns viscometer and concentration signals into intrinsic viscosities, Mark-Houwink constants
 * and molar masses. The functions keep no state and pass slice data along in arrays of equal
 * length, where NaN marks a slice without a value. intrinsicViscosities produces those NaNs, and
 * fitMarkHouwink and universalMolarMasses pass over them because NaN fails a greater-than-zero
 * test. Bad sizes and missing signal are reported before the output is written.
 */
#include "Viscometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace kw::proc {

namespace {

constexpr double kViscometryNaN = std::numeric_limits<double>::quiet_NaN();

bool usableForMarkHouwinkFit(double c, double eta, double m)
{
    // The concentration is the slice's weight in the fit, and the other two go into log10, so all
    // three must be positive.
    return c > 0.0 && eta > 0.0 && m > 0.0 && std::isfinite(eta) && std::isfinite(m);
}

} // namespace

Status Viscometry::intrinsicViscosities(const GpcSlices& slices, std::span<const double> specificViscosities,
                                        double minimumFraction, std::vector<double>& out)
{
    const std::vector<double>& c = slices.concentrations;
    if (c.size() != slices.size() || specificViscosities.size() != c.size() || !(minimumFraction >= 0.0))
        return Status::InvalidArgument;
    // The cut-off is relative to the highest slice: with a maximum of 5e-5 and a fraction of 0.02,
    // slices at or below 1e-6 stay NaN.
    const double highest = c.empty() ? 0.0 : *std::max_element(c.begin(), c.end());
    if (!(highest > 0.0))
        return Status::NoSignal;
    try {
        out.assign(c.size(), kViscometryNaN);
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i] > minimumFraction * highest && c[i] > 0.0)
            out[i] = specificViscosities[i] / c[i];
    return Status::Ok;
}

Status Viscometry::sampleIntrinsicViscosity(const GpcSlices& slices,
                                            std::span<const double> specificViscosities, double& out)
{
    if (slices.concentrations.size() != specificViscosities.size())
        return Status::InvalidArgument;
    // A ratio of sums weights each slice by its concentration, so thin slices need no cut-off.
    // Concentrations 1 and 3 with intrinsic viscosities 50 and 100 give (50 + 300) / 4 = 87.5.
    double etaSum = 0.0, cSum = 0.0;
    for (std::size_t i = 0; i < specificViscosities.size(); ++i) {
        etaSum += specificViscosities[i];
        cSum += slices.concentrations[i];
    }
    if (!(cSum > 0.0))
        return Status::NoSignal;
    out = etaSum / cSum;
    return Status::Ok;
}

Status Viscometry::fitMarkHouwink(std::span<const double> concentrations,
                                  std::span<const double> intrinsicViscosities,
                                  std::span<const double> molarMasses, MarkHouwink& out)
{
    if (concentrations.size() != intrinsicViscosities.size() || molarMasses.size() != concentrations.size())
        return Status::InvalidArgument;
    double sw = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    std::size_t used = 0;
    for (std::size_t i = 0; i < concentrations.size(); ++i) {
        if (!usableForMarkHouwinkFit(concentrations[i], intrinsicViscosities[i], molarMasses[i]))
            continue;
        const double w = concentrations[i], x = std::log10(molarMasses[i]),
                     y = std::log10(intrinsicViscosities[i]);
        sw += w, sx += w * x, sy += w * y, sxx += w * x * x, sxy += w * x * y;
        ++used;
    }
    if (used < 2)
        return Status::TooFewLevels;
    // Zero when all masses are equal, as no slope is then defined. The limit is relative to sw *
    // sxx, so the unit of concentration does not affect it.
    const double denominator = sw * sxx - sx * sx;
    if (!(std::abs(denominator) > 1e-12 * sw * sxx))
        return Status::SingularFit;
    // For equal weights, masses 1e4 and 1e5 and log10 viscosities 1.0 and 1.7, the denominator is
    // 82 - 81 = 1, alpha is 25 - 24.3 = 0.7 and log10 k is (2.7 - 6.3) / 2 = -1.8.
    const double alpha = (sw * sxy - sx * sy) / denominator;
    out = {std::pow(10.0, (sy - alpha * sx) / sw), alpha};
    return Status::Ok;
}

Status Viscometry::universalMolarMasses(const GpcCalibration& calibration, std::span<const double> times,
                                        std::span<const double> intrinsicViscosities,
                                        std::vector<double>& out)
{
    if (!calibration.universal() || times.size() != intrinsicViscosities.size())
        return Status::InvalidArgument;
    try {
        // This overwrites out before the viscosities are read, so the span must not view the same
        // vector.
        out.assign(times.size(), kViscometryNaN);
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
    for (std::size_t i = 0; i < times.size(); ++i)
        if (intrinsicViscosities[i] > 0.0)
            out[i] = std::pow(10.0, calibration.log10Size(times[i])) / intrinsicViscosities[i];
    return Status::Ok;
}

} // namespace kw::proc
