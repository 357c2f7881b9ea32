/*
 * Fits and evaluates a polynomial that gives the base-10 logarithm of molecular size as a function
 * of elution time. Size is the molar mass itself for a conventional calibration, or molar mass
 * times intrinsic viscosity for a universal one. Both fitting entry points lead to one
 * least-squares routine, where a null polymer selects the conventional case; ready-made
 * coefficients can be taken instead. Converting a time back to a molar mass evaluates the
 * polynomial and, for a universal curve, needs the sample's own viscosity constants.
 */
#include "GpcCalibration.h"

#include <Eigen/Dense>
#include <algorithm>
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
    // Only the three polynomial types map to an order; the other fit types are refused.
    switch (type) {
    case FitType::Linear:
        return fitPolynomial(standards, polymer, 1, out);
    case FitType::Quadratic:
        return fitPolynomial(standards, polymer, 2, out);
    case FitType::Cubic:
        return fitPolynomial(standards, polymer, 3, out);
    default:
        return Status::InvalidArgument;
    }
}

Status GpcCalibration::fitPolynomial(const std::vector<GpcStandard>& standards, const MarkHouwink* polymer,
                                     int order, GpcCalibration& out)
{
    constexpr int kHighestOrder = 5;
    if (order < 1 || order > kHighestOrder || (polymer != nullptr && !polymer->valid()))
        return Status::InvalidArgument;
    try {
        std::vector<double> times, sizes;
        for (const GpcStandard& s : standards) {
            if (!(s.molarMass > 0.0) || !std::isfinite(s.time))
                return Status::InvalidArgument;
            // The product is hydrodynamic size, which lets standards of one polymer calibrate for
            // another.
            const double size =
                polymer ? s.molarMass * polymer->intrinsicViscosity(s.molarMass) : s.molarMass;
            times.push_back(s.time);
            sizes.push_back(std::log10(size));
        }
        // Replicates at one time count once here, though each still enters the fit. A cubic needs
        // four different times, since fewer cannot fix its four coefficients.
        std::vector<double> distinct = times;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        if (distinct.size() < std::size_t(order) + 1)
            return Status::TooFewLevels;
        // Times scaled to order one keep the fifth powers of a long run well conditioned.
        double scale = 0.0;
        for (double t : times)
            scale = std::max(scale, std::abs(t));
        // The largest absolute time is zero only when all times are zero, and dividing by it would
        // then fail.
        if (!(scale > 0.0))
            return Status::SingularFit;
        const Eigen::Index rows = Eigen::Index(times.size()), cols = order + 1;
        Eigen::MatrixXd a(rows, cols);
        Eigen::VectorXd b(rows);
        for (Eigen::Index r = 0; r < rows; ++r) {
            for (Eigen::Index c = 0; c < cols; ++c)
                a(r, c) = std::pow(times[std::size_t(r)] / scale, double(c));
            b(r) = sizes[std::size_t(r)];
        }
        const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
        // Times that differ too little can still make the columns numerically dependent; the rank
        // test catches that before solving.
        if (qr.rank() < cols)
            return Status::SingularFit;
        const Eigen::VectorXd solution = qr.solve(b);
        // Working on a local object leaves out untouched when the fit fails.
        GpcCalibration fitted;
        fitted.m_universal = polymer != nullptr;
        // Undoes the time scaling so the polynomial takes plain times. With a scale of 20, a
        // solved linear term of -8 becomes -0.4 and a quadratic term of 4 becomes 0.01.
        for (Eigen::Index c = 0; c < cols; ++c)
            fitted.m_coefficients.push_back(solution(c) / std::pow(scale, double(c)));
        double mean = 0.0;
        for (double y : sizes)
            mean += y;
        mean /= double(sizes.size());
        double total = 0.0, residual = 0.0;
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            // Evaluates the finished polynomial, so the coefficients must all be stored by now.
            // The residuals, and with them R², are in log units.
            const double r = sizes[k] - fitted.log10Size(times[k]);
            residual += r * r;
            total += (sizes[k] - mean) * (sizes[k] - mean);
        }
        // Standards of identical size have no spread to explain, so the ratio would divide by
        // zero; 1 is reported instead.
        fitted.m_rSquared = total > 0.0 ? 1.0 - residual / total : 1.0;
        out = std::move(fitted);
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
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
    // No standards are involved here, so R² keeps its default value.
    GpcCalibration given;
    given.m_coefficients = coefficients;
    given.m_universal = universal;
    out = std::move(given);
    return Status::Ok;
}

double GpcCalibration::log10Size(double time) const
{
    double value = 0.0;
    // Horner's scheme, from the highest coefficient down: c0 + time * (c1 + time * c2). An empty
    // curve yields 0.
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
    // Size is k * M^(1 + alpha), solved here for M. With k = 0.0001, alpha = 0.5 and a size of
    // 100, the quotient is 1,000,000 and its power 1/1.5 gives 10,000.
    return std::pow(size / sample.k, 1.0 / (1.0 + sample.alpha));
}

} // namespace kw::proc
