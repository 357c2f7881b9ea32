// The calibration plot: the current calibration curve of the review with its points (amount against
// response, or log M against time for GPC) and the fitted line. A point picked here is selected in every
// view of the window; its menu includes it in the fit, leaves it out or deletes it, and the curve is
// fitted again at once. The calibration window is found through this view.
#pragma once

#include "CalibPointPlotView.h"

class GrCalCurve;
struct CalCurve;

class CalibPlotView : public CalibPointPlotView
{
    DECLARE_DYNCREATE(CalibPlotView)
public:
    CalibPlotView();
    ~CalibPlotView() override;

    // The curve graphic; null while the current curve is not one of the calibration's.
    const GrCalCurve* GetCurveGraphic() const { return m_graphic; }

protected:
    int& includeFlag(CalPoint& point) const override;
    // The graphic of the current curve made again; the selected point keeps its place when the curve
    // is still the same one with as many points.
    void rebuildGraphic() override;
    // Sets the plot definition of the calibration's kind.
    void applyPlotDefinition() override;
    int pickedPoint() const override;
    void selectPoint(int index) override;

private:
    const CalCurve* m_shownCurve = nullptr;
};
