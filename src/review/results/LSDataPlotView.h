// The light-scattering data plot of the current GPC result.
#pragma once

#include <views/PlotView2D.h>

class LSDataPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(LSDataPlotView)
public:
    LSDataPlotView();
    ~LSDataPlotView() override;
};
