// The viscosity-law plot of the current GPC result.
#pragma once

#include <views/PlotView2D.h>

class ViscLawPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(ViscLawPlotView)
public:
    ViscLawPlotView();
    ~ViscLawPlotView() override;
};
