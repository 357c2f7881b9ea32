// The universal-calibration plot of the current GPC result.
#pragma once

#include <views/PlotView2D.h>

class UniversalCalibPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(UniversalCalibPlotView)
public:
    UniversalCalibPlotView();
    ~UniversalCalibPlotView() override;
};
