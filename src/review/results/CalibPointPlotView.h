// A plot of the current calibration curve's points. A point picked here is selected in every view of the
// calibration window; its menu takes it into a fit or leaves it out, or deletes it, and the curve is
// fitted again at once. It prints on one page under its title and a legend line of the calibration and
// curve fields its plot definition lists. What is drawn, and which fit a point's include flag belongs to,
// is the subclass's.
#pragma once

#include <views/PlotView2D.h>

class GrCalCurve;
class ReviewDoc;
struct CalCurve;
struct CalPoint;

class CalibPointPlotView : public PlotView2D
{
    DECLARE_DYNAMIC(CalibPointPlotView)
public:
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void GrobPicked(Grob* grob) override;
    int ExecutePopupMenu(CPoint screenPoint, CMenu& menu) override;

    // The point menu's commands for the point at `index` of the current curve: the include flag toggled
    // (ID_CALIB_POINT_INCLUDE) or the point deleted (ID_CALIB_POINT_DELETE). False when the command does
    // not apply or the user lacks the right.
    bool ExecutePointCommand(UINT command, int index);

    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // The legend printed above the plot; empty outside printing, or when the definition lists no fields or
    // the plot shows no curve.
    const CString& GetPrintLegend() const { return m_printLegend; }

protected:
    ReviewDoc* document() const;
    // The title printed above the plot.
    virtual CString printTitle() const = 0;
    // The curve whose points the plot shows; null while it shows none.
    virtual CalCurve* shownCurve(ReviewDoc& doc) const;
    // The flag of `point` the menu toggles.
    virtual int& includeFlag(CalPoint& point) const = 0;
    // The graphic made again from the shown curve; it sets m_graphic.
    virtual void rebuildGraphic() = 0;
    // Sets the plot definition after the document read its definitions again.
    virtual void applyPlotDefinition() = 0;
    // The curve's point index of the graphic's picked and selected points, and the selection by it.
    virtual int pickedPoint() const = 0;
    virtual void selectPoint(int index) = 0;

    GrCalCurve* m_graphic = nullptr; // owned by the drawable

private:
    void OnUpdatePrint(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

    CString m_printLegend;
};
