// The calibration plot: the current calibration curve of the review with its points (amount against
// response, or log M against time for GPC) and the fitted line. A point picked here is selected in every
// view of the window; its menu includes it in the fit, leaves it out or deletes it, and the curve is
// fitted again at once. The calibration window is found through this view.
#pragma once

#include <views/PlotView2D.h>

class GrCalCurve;
class ReviewDoc;
struct CalCurve;

class CalibPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(CalibPlotView)
public:
    CalibPlotView();
    ~CalibPlotView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void GrobPicked(Grob* grob) override;
    int ExecutePopupMenu(CPoint screenPoint, CMenu& menu) override;

    // The curve graphic; null while the current curve is not one of the calibration's.
    const GrCalCurve* GetCurveGraphic() const { return m_curve; }
    // The point menu's commands for the point at `index` of the current curve: include or exclude it
    // (ID_CALIB_POINT_INCLUDE) or delete it (ID_CALIB_POINT_DELETE). False when the command does not
    // apply or the user lacks the right.
    bool ExecutePointCommand(UINT command, int index);

private:
    ReviewDoc* document() const;
    // The graphic of the current curve made again; the selected point keeps its place when the curve
    // is still the same one with as many points.
    void rebuildGraphic();
    // Sets the plot definition of the calibration's kind.
    void applyPlotDefinition();

    GrCalCurve* m_curve = nullptr; // owned by the drawable
    const CalCurve* m_shownCurve = nullptr;
};
