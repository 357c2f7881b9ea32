// The mass-analysis plot view; the mass-analysis frame is found through it.
#pragma once

#include <framework/ui/windows/CView.h>

class MassAnalysisPlotView : public CView
{
    DECLARE_DYNCREATE(MassAnalysisPlotView)
public:
    MassAnalysisPlotView();
    ~MassAnalysisPlotView() override;

    void OnDraw(CDC* pDC) override;
};
