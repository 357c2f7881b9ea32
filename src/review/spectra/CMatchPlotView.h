// The library-match plot of the result window: the selected peak's spectrum over its current hit.
#pragma once

#include <views/PlotView2D.h>

class CMatchPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(CMatchPlotView)
public:
    CMatchPlotView();
    ~CMatchPlotView() override;
};
