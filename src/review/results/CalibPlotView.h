// The calibration plot view; the calibration frame is found through it.
#pragma once

#include <framework/ui/windows/CView.h>

class CalibPlotView : public CView
{
    DECLARE_DYNCREATE(CalibPlotView)
public:
    CalibPlotView();
    ~CalibPlotView() override;

    void OnDraw(CDC* pDC) override;
};
