// The upper pane of the pattern-match window: the current entry's chromatogram with the reference of its
// result's pattern sweep and the document's pattern region. Dragging the region's bar moves it, dragging a
// border moves that border; every drag asks the other views and makes the alignment below follow.
#pragma once

#include <review/PatternRegion.h>
#include <review/ReviewSweep.h>

#include <views/MDC.h>
#include <views/PlotTrackerView.h>
#include <views/PlotView2D.h>

class GrChrom;
class ReviewDoc;
class SweepTool;
class Chrom2D;

class FullPatternView;

// The rubber band of a region drag: the region at its new place, or the border line, drawn inverted.
class PatternRegionMarker : public PlotTrackerView
{
public:
    // An anchor x of patternregion::kNoRegion marks a bar drag.
    PatternRegionMarker(FullPatternView& view, double anchorX, double anchorY);
    CPoint MovingCorner() const { return GetPoint(); }
    bool IsBarDrag() const { return m_anchorX == patternregion::kNoRegion; }

protected:
    void DrawTrackerRect(const CRect& rect, CDC* dc) override;

private:
    FullPatternView& m_view;
    double m_anchorX;
    double m_anchorY;
};

class FullPatternView : public PlotView2D, public reviewsweep::RegionFollower
{
    DECLARE_DYNCREATE(FullPatternView)
public:
    FullPatternView();
    ~FullPatternView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void PropertiesUpdate() override;
    int ExecutePopupMenu(CPoint screenPoint, CMenu& menu) override;

    // Shows the region with factor - 1 region widths on either side (and 2.5 % of it beyond).
    void ZoomToRegion(double factor);
    // Recentres the visible range on the region, keeping its width, when the region sticks out.
    void EnsureRegionVisible();
    void FollowRegion() override { EnsureRegionVisible(); }
    // The world the plot would show for the x range, held to the two chromatograms' joint range.
    WorldRect ComputeZoomWindow(double x1, double x2) const;

    // The current entry's sweep when it counts (exists, not marked off), else null.
    const SweepTool* Sweep() const;
    // Ends a region drag with the moving corner's world x (accepted) or with none (cancelled): the region
    // changes by the drag's rules, the views are asked, the alignment follows or the region goes back.
    void FinishDrag(bool accepted, double t);
    // The hit test of a press at the client point; keeps the grab offset of a bar grab.
    patternregion::Hit HitTestRegion(CPoint point);
    const PatternRegionMarker* ActiveDrag() const { return m_drag.get(); }
    double GrabOffset() const { return m_grabOffset; }
    int BarY() const;

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnPopupZoom();
    void OnPopupZoomWide();
    void OnPrintCommand();
    void OnUpdateNotBusy(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document() const;
    void fillPlot();
    void rebuildAlignment();
    double regionStart() const;
    double regionWidth() const;

    GrChrom* m_entryGraphic = nullptr;     // owned by the drawable
    GrChrom* m_referenceGraphic = nullptr; // owned by the drawable
    double m_grabOffset = 0.0;
    patternregion::Hit m_dragHit;
    std::unique_ptr<PatternRegionMarker> m_drag;
};
