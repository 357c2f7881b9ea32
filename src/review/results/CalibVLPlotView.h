// The viscosity-law plot of a GPC calibration: log [η] of the narrow standards against log M with the
// Mark-Houwink law fitted to those taking part in it. Its tab shows for a GPC calibration only. A standard
// picked here is selected in every view of the window; its menu takes it into the viscosity-law fit or
// leaves it out, or deletes it from the curve, which is fitted again at once.
#pragma once

#include "CalibPointPlotView.h"

class GrVLCalCurve;

class CalibVLPlotView : public CalibPointPlotView
{
    DECLARE_DYNCREATE(CalibVLPlotView)
public:
    CalibVLPlotView();
    ~CalibVLPlotView() override;

    // The law's graphic; null while no GPC curve is current.
    const GrVLCalCurve* GetCurveGraphic() const;

protected:
    CString printTitle() const override;
    // The current curve of a GPC calibration only.
    CalCurve* shownCurve(ReviewDoc& doc) const override;
    int& includeFlag(CalPoint& point) const override;
    // The graphic of the current GPC curve made again, and the tab shown or hidden with it.
    void rebuildGraphic() override;
    void applyPlotDefinition() override;
    // The graphic leaves out standards without [η]: its points are found by their standard.
    int pickedPoint() const override;
    void selectPoint(int index) override;
};
