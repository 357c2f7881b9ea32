#include "GpcCalibration.h"

#include <cmath>
#include <limits>
#include <new>

namespace kw::proc {

double MarkHouwink::intrinsicViscosity(double molarMass) const
{
    return k * std::pow(molarMass, alpha);
}

Status GpcCalibration::fitConventional(const std::vector<GpcStandard>& standards, FitType type,
                                       GpcCalibration& out)
{
    return fit(standards, nullptr, type, out);
}

Status GpcCalibration::fitUniversal(const std::vector<GpcStandard>& standards,
                                    const MarkHouwink& standardsPolymer, FitType type, GpcCalibration& out)
{
    if (!standardsPolymer.valid())
        return Status::InvalidArgument;
    return fit(standards, &standardsPolymer, type, out);
}

Status GpcCalibration::fit(const std::vector<GpcStandard>& standards, const MarkHouwink* polymer,
                           FitType type, GpcCalibration& out)
{
    if (type != FitType::Linear && type != FitType::Quadratic && type != FitType::Cubic)
        return Status::InvalidArgument;
    std::vector<CalibrationPoint> points;
    try {
        for (const GpcStandard& s : standards) {
            if (!(s.molarMass > 0.0) || !std::isfinite(s.time))
                return Status::InvalidArgument;
            const double size =
                polymer ? s.molarMass * polymer->intrinsicViscosity(s.molarMass) : s.molarMass;
            points.push_back({s.time, std::log10(size)});
        }
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
    CalibrationCurve curve;
    if (const Status status = CalibrationCurve::fit(points, type, Weighting::None, curve);
        status != Status::Ok)
        return status;
    GpcCalibration fitted;
    fitted.m_universal = polymer != nullptr;
    fitted.m_coefficients = curve.coefficients();
    fitted.m_rSquared = curve.rSquared();
    out = std::move(fitted);
    return Status::Ok;
}

Status GpcCalibration::fromCoefficients(const std::vector<double>& coefficients, bool universal,
                                        GpcCalibration& out)
{
    constexpr std::size_t kMostCoefficients = 6;
    if (coefficients.empty() || coefficients.size() > kMostCoefficients)
        return Status::InvalidArgument;
    for (double c : coefficients)
        if (!std::isfinite(c))
            return Status::InvalidArgument;
    GpcCalibration given;
    given.m_coefficients = coefficients;
    given.m_universal = universal;
    out = std::move(given);
    return Status::Ok;
}

double GpcCalibration::log10Size(double time) const
{
    double value = 0.0;
    for (auto c = m_coefficients.rbegin(); c != m_coefficients.rend(); ++c)
        value = value * time + *c;
    return value;
}

double GpcCalibration::molarMass(double time, const MarkHouwink& sample) const
{
    const double size = std::pow(10.0, log10Size(time));
    if (!m_universal)
        return size;
    if (!sample.valid())
        return std::numeric_limits<double>::quiet_NaN();
    return std::pow(size / sample.k, 1.0 / (1.0 + sample.alpha));
}

} // namespace kw::proc
