// The calibration plot: the current calibration curve of the review with its points (amount against
// response, or log M against retention time for GPC) and the fitted line. A point picked here is selected in
// every view of the window; its menu includes it in the fit, leaves it out or deletes it, and the curve is
// fitted again at once. The calibration window is found through this view.
#pragma once

#include "CalibPointPlotView.h"

#include <vector>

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
    CString printTitle() const override;
    int& includeFlag(CalPoint& point) const override;
    // The graphic of the current curve made again; the selected point keeps its place when the curve
    // is still the same one with as many points.
    void rebuildGraphic() override;
    // Sets the plot definition of the calibration's kind.
    void applyPlotDefinition() override;
    int pickedPoint() const override;
    void selectPoint(int index) override;

private:
    // Amounts against responses with the fitted polynomial across the amounts.
    void fillLcGraphic(GrCalCurve& graphic, const CalCurve& curve);
    // log M (log M·[η] for universal calibration) against retention time with the fitted polynomial across
    // the standards' times; a standard without a molar mass is not drawn.
    void fillGpcGraphic(GrCalCurve& graphic, const CalCurve& curve, bool universal);

    const CalCurve* m_shownCurve = nullptr;
    // The curve's point index of each point of the graphic.
    std::vector<int> m_pointOfGraphic;
};
