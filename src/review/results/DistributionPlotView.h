// The molecular-weight distribution plot of the current GPC result.
#pragma once

#include <views/PlotView2D.h>

class DistributionPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(DistributionPlotView)
public:
    DistributionPlotView();
    ~DistributionPlotView() override;
};
