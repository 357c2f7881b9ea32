// The GPC method's calibration curve: log M (or log M·[η]) in elution time through the narrow standards,
// or the coefficients the user typed.
#include <cmath>
#include <model/data/ProcMethGPC.h>
#include <processing/Proc.h>
#include <processing/ProcStatus.h>
#include <processing/core/GpcCalibration.h>

int Proc::CalculateGpcCurve(CalCurve& curve, const ProcMethGPC& method, double* rSquared)
{
    const int order = ProcMethGPC::FitOrder(method.fitType);
    if (order == 0)
        return PROC_BAD_METHOD;
    const bool universal = method.calibrationKind == 2;
    const bool typed = curve.manualCoefficients == 1 && ProcMethGPC::TakesTypedCoefficients(method.fitType);
    kw::proc::GpcCalibration fitted;
    kw::proc::Status s = kw::proc::Status::Ok;
    if (typed) {
        // Coefficients above the fit type's order do not belong to its polynomial.
        std::vector<double> given(curve.coefficients.begin(),
                                  curve.coefficients.begin() +
                                      std::min<std::ptrdiff_t>(order + 1, std::ptrdiff_t(curve.coefficients.size())));
        given.resize(std::size_t(order) + 1, 0.0);
        s = kw::proc::GpcCalibration::fromCoefficients(given, universal, fitted);
    } else {
        std::vector<kw::proc::GpcStandard> standards;
        for (const CalPoint& p : curve.points)
            if (!p.detached)
                standards.push_back({p.response, p.amount});
        const kw::proc::MarkHouwink polymer{curve.k, curve.alpha};
        s = kw::proc::GpcCalibration::fitPolynomial(standards, universal ? &polymer : nullptr, order, fitted);
    }
    if (s != kw::proc::Status::Ok)
        return static_cast<int>(s);
    curve.fitType = method.fitType;
    curve.manualCoefficients = typed ? 1 : 0;
    curve.coefficients = fitted.coefficients();
    if (rSquared)
        *rSquared = fitted.rSquared();
    return 0;
}
