// The calibration plot view: the current calibration curve of the review, its points (amount against
// response) and the fitted line through them. The calibration frame is found through it.
#pragma once

#include <framework/ui/windows/CView.h>
#include <memory>

class PlotDrawable2D;
struct CalCurve;

class CalibPlotView : public CView
{
    DECLARE_DYNCREATE(CalibPlotView)
public:
    CalibPlotView();
    ~CalibPlotView() override;

    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

    // The curve the plot shows: the document's current curve, else the first curve with points.
    const CalCurve* ShownCurve() const;

private:
    void showCurve();

    std::unique_ptr<PlotDrawable2D> m_plot;
};
