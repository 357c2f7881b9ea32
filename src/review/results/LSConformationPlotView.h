// The light-scattering conformation plot of the current GPC result.
#pragma once

#include <views/PlotView2D.h>

class LSConformationPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(LSConformationPlotView)
public:
    LSConformationPlotView();
    ~LSConformationPlotView() override;
};
