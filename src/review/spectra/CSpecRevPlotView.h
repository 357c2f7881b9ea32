// The spectrum plot of the review window: the spectra extracted from the 3D data, at the top of the spectral
// column.
#pragma once

#include <views/PlotView2D.h>

class CSpecRevPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(CSpecRevPlotView)
public:
    CSpecRevPlotView();
    ~CSpecRevPlotView() override;
};
