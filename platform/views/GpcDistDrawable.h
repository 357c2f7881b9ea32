// The GPC plots of one peak's distribution, chosen by the kind of plot definition handed in:
//
//   DefGPCDistPlot       differential (dW/dlog M) and cumulative weight fraction over log M
//   DefGPCVLawPlot       the viscosity law: log [η] over log M
//   DefGPCLSDataPlot     the light-scattering molar mass: log M over time
//   DefGPCLSConformPlot  the conformation: log Rg over log M
//   DefGPCUnivCalPlot    the universal calibration: log M[η] over time
//
// Slices without a positive value for what a plot needs (no viscometer, no angle) are left out. The
// plot knows no result: its caller hands it the slices of one peak.
#pragma once

#include "PlotDrawable2D.h"

#include <vector>

class GpcDistDrawable : public PlotDrawable2D
{
public:
    // One peak's distribution, slice by slice in elution order; NaN where a detector gave nothing.
    struct Peak
    {
        std::vector<double> times, molarMasses, intrinsicViscosities, radii;
        // The distribution over log M, ascending.
        std::vector<double> log10M, differential, cumulative;
    };

    // Shows the peak as `def` asks; null shows nothing. Also takes `def` as the plot's definition.
    void SetPeak(const Peak* peak, const DrawDef2D* def);

private:
    void addCurve(std::vector<double> x, std::vector<double> y, int pen, const CString& title);
};
