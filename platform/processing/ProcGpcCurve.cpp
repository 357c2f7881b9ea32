// The GPC method's calibration curve: log M (or log M·[η]) in elution time through the narrow standards,
// or the coefficients the user typed; and a standard's narrow standards joining it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <model/data/ProcMethGPC.h>
#include <processing/Proc.h>
#include <processing/ProcStatus.h>
#include <processing/core/GpcCalibration.h>
#include <processing/core/Status.h>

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
            if (!p.detached && p.included != 0)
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

int Proc::QuantStdGpc(Result& result, const ProcMethGPC& method, const SampleAmounts& sample, Calib& calib)
{
    if (result.peaks.empty())
        return PROC_NOT_INTEGRATED;
    if (calib.curves.size() != 1)
        return PROC_NO_CALIBRATION;
    std::vector<double> masses;
    for (const auto& [name, mass] : sample.molarMasses)
        if (mass > 0.0)
            masses.push_back(mass);
    if (masses.empty() || masses.size() > result.peaks.size())
        return PROC_NO_MOLAR_MASS;
    // The narrow standards are the largest peaks; the larger a polymer, the earlier it elutes.
    std::vector<std::size_t> standards(result.peaks.size());
    std::iota(standards.begin(), standards.end(), std::size_t(0));
    std::stable_sort(standards.begin(), standards.end(), [&](std::size_t a, std::size_t b) {
        return result.peaks[a].area > result.peaks[b].area;
    });
    standards.resize(masses.size());
    std::sort(standards.begin(), standards.end(), [&](std::size_t a, std::size_t b) {
        return result.peaks[a].retentionTime < result.peaks[b].retentionTime;
    });
    std::sort(masses.begin(), masses.end(), std::greater<>());

    // Work on a copy so that a failed refit leaves the calibration as it was.
    Calib updated = calib;
    CalCurve& curve = updated.curves.front();
    // Calibrating a standard again replaces its points instead of counting it twice.
    if (result.id != GetNULL_IDENT())
        std::erase_if(curve.points, [&](const CalPoint& p) { return p.resultId == result.id; });
    for (std::size_t i = 0; i < standards.size(); ++i)
        curve.points.push_back(
            {result.id, result.chromId, masses[i], result.peaks[standards[i]].retentionTime, false});
    // Too few standards for the fit yet: the points wait for the next standard.
    const int s = CalculateGpcCurve(curve, method, nullptr);
    if (s != 0 && s != static_cast<int>(kw::proc::Status::TooFewLevels))
        return s;
    for (std::size_t index : standards)
        result.peaks[index].curveId = curve.id;
    result.kind = Result::kStandard;
    result.calibId = updated.id;
    calib = std::move(updated);
    return 0;
}
