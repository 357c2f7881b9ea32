// The viscosity-law plot of a GPC calibration: log [η] of the narrow standards against log M with the
// Mark-Houwink law fitted to those taking part in it. Its tab shows for a GPC calibration only. A standard
// picked here is selected in every view of the window; its menu takes it into the viscosity-law fit or
// leaves it out, or deletes it from the curve, which is fitted again at once.
#pragma once

#include <views/PlotView2D.h>

class GrVLCalCurve;
class ReviewDoc;

class CalibVLPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(CalibVLPlotView)
public:
    CalibVLPlotView();
    ~CalibVLPlotView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void GrobPicked(Grob* grob) override;
    int ExecutePopupMenu(CPoint screenPoint, CMenu& menu) override;

    // The law's graphic; null while no GPC curve is current.
    const GrVLCalCurve* GetCurveGraphic() const { return m_curve; }
    // The point menu's commands for the point at `index` of the current curve: take it into the
    // viscosity-law fit or leave it out (ID_CALIB_POINT_INCLUDE), or delete it (ID_CALIB_POINT_DELETE).
    // False when the command does not apply or the user lacks the right.
    bool ExecutePointCommand(UINT command, int index);

private:
    ReviewDoc* document() const;
    // The graphic of the current GPC curve made again, and the tab shown or hidden with it.
    void rebuildGraphic();

    GrVLCalCurve* m_curve = nullptr; // owned by the drawable
};
