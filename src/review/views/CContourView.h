// The contour plot of the review window's 3D data: wavelength or mass against time, in the first tab above
// the chromatogram. It draws what its plot definition holds; the 3D data come with its own work.
#pragma once

#include <views/PlotView2D.h>

class CContourView : public PlotView2D
{
    DECLARE_DYNCREATE(CContourView)
public:
    CContourView();
    ~CContourView() override;
};
