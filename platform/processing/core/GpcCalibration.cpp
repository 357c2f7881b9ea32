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
    GpcCalibration fitted;
    fitted.m_universal = polymer != nullptr;
    if (const Status status = CalibrationCurve::fit(points, type, Weighting::None, fitted.m_curve);
        status != Status::Ok)
        return status;
    out = std::move(fitted);
    return Status::Ok;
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
