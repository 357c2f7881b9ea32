// The peak-purity plot of the result window: the purity over the selected PDA peak.
#pragma once

#include <views/PlotView2D.h>

class CPurityPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(CPurityPlotView)
public:
    CPurityPlotView();
    ~CPurityPlotView() override;
};
