// The colour legend beside the contour plot: which colour stands for which intensity.
#pragma once

#include <views/PlotView2D.h>

class CLegendView : public PlotView2D
{
    DECLARE_DYNCREATE(CLegendView)
public:
    CLegendView();
    ~CLegendView() override;
};
