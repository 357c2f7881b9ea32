// The 3D plot view; the 3D frame is found through it.
#pragma once

#include <framework/ui/windows/CView.h>

class ReviewPlotView3D : public CView
{
    DECLARE_DYNCREATE(ReviewPlotView3D)
public:
    ReviewPlotView3D();
    ~ReviewPlotView3D() override;

    void OnDraw(CDC* pDC) override;
};
