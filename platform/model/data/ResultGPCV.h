// The result of a GPC run with a viscometer: the GPC result with its viscometry companion
// (ResultGPC::GetViscoResult). The per-slice intrinsic viscosities are in its distributions' slices.
#pragma once

#include <model/data/ResultGPC.h>

class ResultGPCV : public ResultGPC
{
    DECLARE_DYNCREATE(ResultGPCV)

public:
    static constexpr int kClassCode = 4;

    std::unique_ptr<Result> Clone() const override { return std::make_unique<ResultGPCV>(*this); }
    int ClassCode() const override { return kClassCode; }

    // The sample's weight-average intrinsic viscosity and its Mark-Houwink constants ([η] = k·M^alpha),
    // as the viscometer measured them; 0 until processed.
    double intrinsicViscosity = 0.0; // mL/g
    double markHouwinkK = 0.0;       // mL/g
    double markHouwinkAlpha = 0.0;

    // The viscometry's intrinsic viscosity and Mark-Houwink constants join the GPC figures.
    void UpdateFigures() override;

protected:
    void writeMore(QDataStream& out) const override;
    void readMore(QDataStream& in) override;
    void clearCalculated() override;
};
