// The spectral-index plot of the current result's peaks, in the review window's second tab.
#pragma once

#include <views/PlotView2D.h>

class CSIView : public PlotView2D
{
    DECLARE_DYNCREATE(CSIView)
public:
    CSIView();
    ~CSIView() override;
};
