// The pattern-match plot of the result window: the current result's chromatogram with the regions its
// pattern sweep found. Picking a region's mark moves the review's pattern region there, and with it the
// pattern-match window; the time range can be kept as zoomed or left to follow the data.
#pragma once

#include <views/PlotView2D.h>

class PatternDrawable;
class ReviewDoc;

class PatternMatchPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(PatternMatchPlotView)
public:
    static constexpr double kNoTime = -50000.0;

    PatternMatchPlotView();
    ~PatternMatchPlotView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void PropertiesUpdate() override;
    int ExecutePopupMenu(CPoint screenPoint, CMenu& menu) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

    PatternDrawable* GetPatternDrawable() const;
    double PickedTime() const { return m_pickedTime; }
    void SetPickedTime(double time);
    // Moves the pattern region to the region of the mark, as a pick of it does.
    void PickRegion(int mark);

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnAutomaticX();
    void OnKeepX();
    void OnUpdateAutomaticX(CCmdUI* ui);
    void OnUpdateKeepX(CCmdUI* ui);
    void OnPrintCommand();
    void OnUpdateNotBusy(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document() const;
    void showSweep();
    void takeDefinition();

    double m_pickedTime = kNoTime;
};
