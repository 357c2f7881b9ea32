/*
 * Computes molar mass and radius of gyration from light scattered at several angles. calibrate
 * compares the summed signal of a known standard with the scattering expected of it and yields one
 * constant plus a factor per channel; sliceMolarMasses then applies these to a sample and fits a
 * line over the angles of each slice. Both need slices whose concentrations are filled and
 * channels with one value per slice, and the channels must come in the same order in both calls,
 * as the factors are matched by position. Both build their result locally, so an error status
 * leaves out as it was.
 */
#include "LightScattering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <numbers>

namespace kw::proc {

namespace {

constexpr double kAvogadroPerMol = 6.02214076e23;
constexpr double kCmPerNm = 1e-7;
constexpr double kLsNaN = std::numeric_limits<double>::quiet_NaN();

// Dividing by 360 instead of 180 halves the angle while converting it to radians: 90° gives
// sin²(45°) = 0.5.
double lsSinSquaredHalf(double angleDeg)
{
    const double s = std::sin(angleDeg * std::numbers::pi / 360.0);
    return s * s;
}

// 16π²n0²/(3λ0²) in 1/nm²: multiplies Rg² to give the angular term's slope in sin²(θ/2).
double lsRadiusFactor(const LsOptics& optics)
{
    const double n0 = optics.solventIndex, pi = std::numbers::pi;
    return 16.0 * pi * pi * n0 * n0 / (3.0 * optics.wavelengthNm * optics.wavelengthNm);
}

// dndc may be negative, since it enters squared, but not zero, which would make the optical
// constant zero. The comparisons with 0 also refuse NaN for wavelength and index.
bool lsOpticsValid(const LsOptics& optics)
{
    return optics.wavelengthNm > 0.0 && optics.solventIndex > 0.0 && optics.dndc != 0.0 &&
           std::isfinite(optics.dndc) && std::isfinite(optics.secondVirial);
}

// Angles of exactly 0° and 180° are refused. The size checks let the callers index every channel
// by slice without further tests.
bool lsChannelsFit(const GpcSlices& slices, const std::vector<LsChannel>& channels)
{
    if (channels.empty() || slices.concentrations.size() != slices.size())
        return false;
    return std::all_of(channels.begin(), channels.end(), [&slices](const LsChannel& c) {
        return c.values.size() == slices.size() && c.angleDeg > 0.0 && c.angleDeg < 180.0;
    });
}

struct LsAngleLine
{
    double intercept = 0.0, slope = 0.0;
};

// Least squares through (x, y); with one point a horizontal line.
LsAngleLine lsLineThrough(const std::vector<double>& x, const std::vector<double>& y)
{
    // Points (0.25, 3) and (0.75, 4) give a denominator of 2·0.625 - 1 = 0.25, a slope of (7.5 -
    // 7) / 0.25 = 2 and an intercept of (7 - 2) / 2 = 2.5. x must not be empty, as the sums are
    // divided by n.
    const double n = double(x.size());
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (std::size_t k = 0; k < x.size(); ++k)
        sx += x[k], sy += y[k], sxx += x[k] * x[k], sxy += x[k] * y[k];
    // Zero when all x coincide, where no slope can be determined; the mean of y then serves as the
    // intercept.
    const double denominator = n * sxx - sx * sx;
    if (x.size() < 2 || !(std::abs(denominator) > 1e-15))
        return {sy / n, 0.0};
    const double slope = (n * sxy - sx * sy) / denominator;
    return {(sy - slope * sx) / n, slope};
}

} // namespace

double LightScattering::opticalConstant(const LsOptics& optics)
{
    // The wavelength goes to cm so that the result matches Rayleigh ratios in 1/cm.
    const double pi = std::numbers::pi, lambdaCm = optics.wavelengthNm * kCmPerNm;
    const double n0 = optics.solventIndex;
    return 4.0 * pi * pi * n0 * n0 * optics.dndc * optics.dndc / (std::pow(lambdaCm, 4) * kAvogadroPerMol);
}

std::size_t LightScattering::referenceChannel(const std::vector<LsChannel>& channels)
{
    // On a tie the first channel wins: of 80° and 100° in that order, 80° is the reference.
    const auto nearest =
        std::min_element(channels.begin(), channels.end(), [](const LsChannel& a, const LsChannel& b) {
            return std::abs(a.angleDeg - 90.0) < std::abs(b.angleDeg - 90.0);
        });
    return std::size_t(nearest - channels.begin());
}

Status LightScattering::calibrate(const GpcSlices& slices, const std::vector<LsChannel>& channels,
                                  const LsOptics& optics, double molarMass, double standardRadiusNm,
                                  LsDetectorCalibration& out)
{
    if (!lsChannelsFit(slices, channels) || !lsOpticsValid(optics) || !(molarMass > 0.0) ||
        !(standardRadiusNm >= 0.0))
        return Status::InvalidArgument;
    double cSum = 0.0;
    for (double c : slices.concentrations)
        cSum += c;
    if (!(cSum > 0.0))
        return Status::NoSignal;
    // Sums over the whole peak are compared rather than single slices, so slices with little
    // signal need no division of their own.
    const double kStar = opticalConstant(optics), rg2 = standardRadiusNm * standardRadiusNm;
    std::vector<double> perSignal; // Rayleigh ratio per signal unit at each angle
    for (const LsChannel& channel : channels) {
        double sSum = 0.0;
        for (double s : channel.values)
            sSum += s;
        if (!(sSum > 0.0))
            return Status::NoSignal;
        // A radius of 0 makes p exactly 1 at every angle. At the default wavelength and index, a
        // 20 nm standard seen at 90° gives 1 / (1 + 2.15e-4·400·0.5), about 0.96.
        const double p = 1.0 / (1.0 + lsRadiusFactor(optics) * rg2 * lsSinSquaredHalf(channel.angleDeg));
        perSignal.push_back(kStar * molarMass * p * cSum / sSum);
    }
    LsDetectorCalibration calibration;
    // Dividing by the reference's own value makes its normalisation 1: ratios of 2e-5, 1e-5 and
    // 3e-5 with the second as reference give a constant of 1e-5 and factors 2, 1 and 3.
    calibration.constant = perSignal[referenceChannel(channels)];
    for (double r : perSignal)
        calibration.normalisations.push_back(r / calibration.constant);
    out = std::move(calibration);
    return Status::Ok;
}

Status LightScattering::sliceMolarMasses(const GpcSlices& slices, const std::vector<LsChannel>& channels,
                                         const LsDetectorCalibration& calibration, const LsOptics& optics,
                                         AngularFit fit, double minimumFraction, LsSliceResult& out)
{
    if (!lsChannelsFit(slices, channels) || !lsOpticsValid(optics) || !(calibration.constant > 0.0) ||
        calibration.normalisations.size() != channels.size() || !(minimumFraction >= 0.0))
        return Status::InvalidArgument;
    const std::vector<double>& c = slices.concentrations;
    const double highest = *std::max_element(c.begin(), c.end());
    if (!(highest > 0.0))
        return Status::NoSignal;
    const double kStar = opticalConstant(optics), factor = lsRadiusFactor(optics);
    try {
        // Every slice starts as NaN, so each continue below leaves its slice marked as having no
        // result.
        LsSliceResult result{std::vector<double>(c.size(), kLsNaN), std::vector<double>(c.size(), kLsNaN)};
        std::vector<double> x, y, angleTerms;
        for (const LsChannel& channel : channels)
            angleTerms.push_back(lsSinSquaredHalf(channel.angleDeg));
        for (std::size_t i = 0; i < c.size(); ++i) {
            // The limit is relative to the most concentrated slice: with a fraction of 0.02 and a
            // maximum of 1e-3 g/mL, slices at or below 2e-5 are skipped.
            if (!(c[i] > minimumFraction * highest) || !(c[i] > 0.0))
                continue;
            x.clear(), y.clear();
            for (std::size_t a = 0; a < channels.size(); ++a) {
                const double rayleigh =
                    calibration.constant * calibration.normalisations[a] * channels[a].values[i];
                const double zimm = kStar * c[i] / rayleigh - 2.0 * optics.secondVirial * c[i];
                // Only this angle is dropped and the slice is fitted with the others. A zero
                // rayleigh has made zimm infinite or NaN by now, and a zimm of zero or less has no
                // usable reciprocal for Debye.
                if (!(rayleigh > 0.0) || !(zimm > 0.0))
                    continue;
                x.push_back(angleTerms[a]);
                y.push_back(fit == AngularFit::Zimm ? zimm : 1.0 / zimm);
            }
            if (x.empty())
                continue;
            const LsAngleLine line = lsLineThrough(x, y);
            // An intercept of zero or less would give an infinite or negative mass.
            if (!(line.intercept > 0.0))
                continue;
            result.molarMasses[i] = fit == AngularFit::Zimm ? 1.0 / line.intercept : line.intercept;
            // The Zimm line rises with angle and the Debye line falls, hence the sign. A Zimm
            // intercept of 1e-5 with slope 1e-6 gives M = 1e5 and, at a factor of 2.15e-4, rg2 =
            // 0.1 / 2.15e-4 = 465, a radius of about 21.6 nm.
            const double rg2 = (fit == AngularFit::Zimm ? line.slope : -line.slope) / line.intercept / factor;
            // A single angle has slope 0 and would otherwise report a radius of 0. The mass stays
            // even when the radius is left NaN.
            if (x.size() > 1 && rg2 >= 0.0)
                result.radii[i] = std::sqrt(rg2);
        }
        out = std::move(result);
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
    return Status::Ok;
}

} // namespace kw::proc
