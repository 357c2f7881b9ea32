// A processing method for GPC runs: the molecular-weight calibration and the distribution. Beside the
// engine's parameter block it keeps the GPC calibration: the curve's kind and coefficients, the
// Mark-Houwink constants universal calibration needs, and the polymer's refractive-index increment.
#pragma once

#include <array>
#include <model/data/ProcMeth.h>

class ProcMethGPC : public ProcMeth
{
    DECLARE_DYNCREATE(ProcMethGPC)

public:
    // Mark-Houwink constants not given (k and alpha outside universal calibration).
    static constexpr double kNoMarkHouwink = -50000.0;

    int calibrationKind = 1; // 1 conventional, 2 universal (needs a viscometer)
    int fitType = 3;         // degree of the curve's polynomial in time: 1 linear, 2 quadratic, 3 cubic
    // log10 M (kind 1) or log10 M·[η] (kind 2) = a0 + a1·t + ... + a5·t⁵, t in minutes.
    std::array<double, 6> coefficients{};
    double v0 = 0.0;               // exclusion limit, minutes
    double vt = 0.0;               // total permeation, minutes
    double k = kNoMarkHouwink;     // the sample's Mark-Houwink k (mL/g), kind 2
    double alpha = kNoMarkHouwink; // the sample's Mark-Houwink alpha, kind 2
    double dndc = 0.0;             // mL/g of the polymer in the eluent

    bool HasCurve() const;

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;
};
