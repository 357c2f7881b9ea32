/*
 * Plots the current entry's chromatogram with the sweep's reference and lets the user drag the
 * pattern region over it. fillPlot makes the curves and puts the region's start and width in the
 * document, where drawing, hit testing, zooming and dragging read them. A drag begins in
 * OnLButtonDown, is followed in OnMouseMove and ends in FinishDrag by release or Escape.
 * FinishDrag writes the new region to the document, has the alignment view rebuild, and puts the
 * old region back if either the views or the alignment refuse it.
 */
#include "FullPatternView.h"

#include "PatternAlignView.h"
#include <review/PatternPopupMenu.h>

#include <algorithm>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Input.h>
#include <model/data/Chrom2D.h>
#include <resources/common_ids.h>
#include <resources/patternmatch_ids.h>
#include <review/ChromCurve.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/ReviewSweep.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>
#include <views/GrChrom.h>
#include <views/Grob.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotInteractor2D.h>

IMPLEMENT_DYNCREATE(FullPatternView, PlotView2D)

BEGIN_MESSAGE_MAP(FullPatternView, PlotView2D)
ON_WM_KEYDOWN()
ON_COMMAND(ID_PATTERN_POPUP_ZOOM_REGION, &FullPatternView::OnPopupZoom)
ON_COMMAND(ID_PATTERN_POPUP_ZOOM_REGION_WIDE, &FullPatternView::OnPopupZoomWide)
ON_COMMAND(ID_FILE_PRINT, &FullPatternView::OnPrintCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &FullPatternView::OnUpdateNotBusy)
END_MESSAGE_MAP()

namespace {

constexpr int kEntryPen = 5;
constexpr int kReferencePen = 4;
constexpr int kChromDisplayOption = 2;

// An empty chromatogram counts as none, which lets lastTime subtract 1 from the unsigned size
// without wrapping round.
Chrom2D* chromOf(const RvData* entry)
{
    auto* chrom = entry != nullptr ? dynamic_cast<Chrom2D*>(entry->m_pChrom) : nullptr;
    return chrom != nullptr && !chrom->values.empty() ? chrom : nullptr;
}

// The time of the last sample, one interval short of count times interval: start 2.0 with 11
// samples 0.5 apart gives 2.0 + 10 * 0.5 = 7.0.
double lastTime(const Chrom2D& chrom)
{
    return chrom.startTime + double(chrom.values.size() - 1) * chrom.sampleInterval;
}

} // namespace

PatternRegionMarker::PatternRegionMarker(FullPatternView& view, double anchorX, double anchorY)
    : PlotTrackerView(view.GetInteractor(), view.GetDrawable(), &view), m_view(view), m_anchorX(anchorX),
      m_anchorY(anchorY)
{
}

// Drawn with an XOR pen, so a second drawing of the same shape brings the old pixels back. The
// shape must therefore come out the same for the same corner, region and world.
void PatternRegionMarker::DrawTrackerRect(const CRect&, CDC* dc)
{
    const ReviewDoc* doc = dynamic_cast<ReviewDoc*>(m_view.GetDocument());
    if (doc == nullptr)
        return;
    MDC mdc(dc, m_drawable->GetPlotArea(), m_drawable->GetWorld());
    const double x = mdc.LogicalToWorldX(MovingCorner().x);
    const double s = doc->m_patternRegionStart, w = doc->m_patternRegionWidth;
    if (IsBarDrag() && x == s)
        return;
    const DrawDef2D* def = doc->m_pPatternChromDef.get();
    // On a pixel of the highlight colour h, XOR with m ^ h gives the marker colour m. Without a
    // definition the white pen inverts what lies beneath.
    const COLORREF colour = def != nullptr ? def->markerColour ^ def->highlight : RGB(255, 255, 255);
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    const int oldRop = dc->SetROP2(R2_XORPEN);
    if (IsBarDrag()) {
        // The region keeps its distance from the pointer: grabbed at 3.2 with its start at 3.0,
        // the offset is 0.2, and a pointer at 5.2 draws the start at 5.0.
        patternregion::Draw(mdc, x - m_view.GrabOffset(), s, w);
    } else {
        const WorldRect& world = mdc.GetWorld();
        dc->MoveTo(mdc.XToLogical(x), mdc.YToLogical(world.top));
        dc->LineTo(mdc.XToLogical(x), mdc.YToLogical(world.bottom));
        // Outside the region a line at the bar's height joins the nearer border to the pointer,
        // showing what would be added. For a region from 3 to 5, a pointer at 6 gives a line from
        // 5 to 6, and one at 2 a line from 3 to 2.
        if (x < s || x > s + w) {
            const double border = x > s + w ? s + w : s;
            dc->MoveTo(mdc.XToLogical(border), mdc.YToLogical(m_anchorY));
            dc->LineTo(mdc.XToLogical(x), mdc.YToLogical(m_anchorY));
        }
    }
    // The old pen goes back before the local one is destroyed, as a pen must not be deleted while
    // it is selected.
    dc->SetROP2(oldRop);
    dc->SelectObject(old);
}

FullPatternView::FullPatternView() = default;
FullPatternView::~FullPatternView() = default;

ReviewDoc* FullPatternView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

// Gives kNoRegion without a document, the same value callers already test for when no region is
// set.
double FullPatternView::regionStart() const
{
    const ReviewDoc* doc = document();
    return doc != nullptr ? doc->m_patternRegionStart : patternregion::kNoRegion;
}

double FullPatternView::regionWidth() const
{
    const ReviewDoc* doc = document();
    return doc != nullptr ? doc->m_patternRegionWidth : 0.0;
}

const SweepTool* FullPatternView::Sweep() const
{
    const ReviewDoc* doc = document();
    return doc != nullptr ? reviewsweep::Usable(*doc) : nullptr;
}

void FullPatternView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    if (ReviewDoc* doc = document(); doc != nullptr && doc->m_pPatternChromDef) {
        doc->m_pPatternChromDef->displayMode = kChromDisplayOption;
        SetDrawDef(doc->m_pPatternChromDef.get(), 0);
    }
    fillPlot();
}

void FullPatternView::fillPlot()
{
    PlotDrawable2D* drawable = GetDrawable();
    ReviewDoc* doc = document();
    if (drawable == nullptr || doc == nullptr)
        return;
    drawable->DeleteAllGrobs();
    // The graphics these pointers refer to went with DeleteAllGrobs. A null m_entryGraphic also
    // tells HitTestRegion that there is nothing to grab.
    m_entryGraphic = m_referenceGraphic = nullptr;
    // Without a sweep the plot's title says why.
    CString why;
    // Comes before Sweep() is asked, so a sweep made here is found. The reason it gives stays as
    // the title unless a reference's name replaces it below.
    reviewsweep::Ensure(*doc, doc->m_pCurrentEntry, &why);
    drawable->title = why;
    const SweepTool* sweep = Sweep();
    Chrom2D* chrom = chromOf(doc->m_pCurrentEntry);
    Chrom2D* reference = sweep != nullptr ? reviewsweep::Reference(*doc, *sweep) : nullptr;
    if (sweep != nullptr && chrom != nullptr) {
        auto entryGraphic = std::make_unique<GrChrom>();
        entryGraphic->Init(ChromCurve(*chrom));
        entryGraphic->SetPen(kEntryPen);
        entryGraphic->drawPeaks = false;
        // The plain pointer is taken before the move, after which the drawable owns the graphic.
        m_entryGraphic = entryGraphic.get();
        drawable->AddGrob(std::move(entryGraphic), true);
        // Each fill takes the region anew from the sweep. Without a sweep or a chromatogram the
        // document's earlier values stay.
        const reviewsweep::Window window = reviewsweep::PatternWindow(*doc, *sweep);
        doc->m_patternRegionStart = window.start;
        doc->m_patternRegionWidth = window.width;
        if (reference != nullptr) {
            auto referenceGraphic = std::make_unique<GrChrom>();
            referenceGraphic->Init(ChromCurve(*reference));
            referenceGraphic->SetPen(kReferencePen);
            referenceGraphic->drawPeaks = false;
            m_referenceGraphic = referenceGraphic.get();
            drawable->AddGrob(std::move(referenceGraphic), true);
            drawable->title = reference->label.IsEmpty() ? reference->channel : reference->label;
        }
    }
    // Both curves must be in place by now, since the full view goes to the default world worked
    // out here.
    drawable->RecalcDefaultWorld();
    if (GetInteractor() != nullptr)
        GetInteractor()->FullView();
    Redraw();
}

void FullPatternView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    if (lHint != reviewhint::kEntryChanged.code && lHint != reviewhint::kCurrentEntry.code)
        return;
    // The alignment is rebuilt after the fill, because the fill may have changed the region in the
    // document.
    fillPlot();
    rebuildAlignment();
    Invalidate(TRUE);
}

void FullPatternView::rebuildAlignment()
{
    ReviewDoc* doc = document();
    if (auto* align = doc != nullptr ? dynamic_cast<PatternAlignView*>(doc->FindViewOfClass(RUNTIME_CLASS(PatternAlignView)))
                                     : nullptr)
        align->RebuildAlignment(true);
}

// In device units below the top edge of the plot area, so the bar stays at the same height on
// screen at any zoom. Hit testing and the drag's anchor both use it.
int FullPatternView::BarY() const
{
    return GetDrawable()->GetPlotArea().top + patternregion::kBarDrop;
}

void FullPatternView::OnDraw(CDC* pDC)
{
    PlotView2D::OnDraw(pDC);
    const ReviewDoc* doc = document();
    if (doc == nullptr || Sweep() == nullptr || !doc->m_pPatternChromDef)
        return;
    const PlotDrawable2D* drawable = GetDrawable();
    MDC mdc(pDC, drawable->GetPlotArea(), drawable->GetWorld());
    // The matching RestoreDC lifts the clipping and takes the local pen out of the device context
    // before the pen is destroyed.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&drawable->GetPlotArea());
    CPen pen(PS_SOLID, 1, doc->m_pPatternChromDef->markerColour);
    pDC->SelectObject(&pen);
    patternregion::Draw(mdc, doc->m_patternRegionStart, doc->m_patternRegionStart, doc->m_patternRegionWidth);
    pDC->RestoreDC(saved);
}

void FullPatternView::PropertiesUpdate()
{
    ReviewDoc* doc = document();
    if (doc == nullptr || !doc->m_pPatternChromDef)
        return;
    // This plot's settings are the source: they are copied over those of the other two pattern
    // plots where these exist.
    for (const auto& def : {doc->m_pPatternPlotDef.get(), doc->m_pPatternAlignDef.get()})
        if (def != nullptr)
            def->CopyParams(*doc->m_pPatternChromDef);
    if (CView* align = doc->FindViewOfClass(RUNTIME_CLASS(PatternAlignView)))
        align->Invalidate(TRUE);
}

int FullPatternView::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    const bool enable = Sweep() != nullptr && regionStart() != patternregion::kNoRegion;
    // The entries must be in the menu before EnableMenuItem can find them by id.
    PrependPatternPopup(menu, IDR_FULL_PATTERN_POPUP);
    const UINT state = enable ? MF_ENABLED : MF_GRAYED;
    menu.EnableMenuItem(ID_PATTERN_POPUP_ZOOM_REGION, state);
    menu.EnableMenuItem(ID_PATTERN_POPUP_ZOOM_REGION_WIDE, state);
    return PlotView2D::ExecutePopupMenu(screenPoint, menu);
}

void FullPatternView::OnPopupZoom()
{
    // Posted and not sent, so the zoom runs from the message loop after this handler has returned.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_PATTERN_ZOOM_REGION);
}

void FullPatternView::OnPopupZoomWide()
{
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_PATTERN_ZOOM_REGION_WIDE);
}

void FullPatternView::OnPrintCommand()
{
    // The alignment view prints the whole window, this plot above its own.
    ReviewDoc* doc = document();
    if (auto* align = doc != nullptr ? dynamic_cast<PatternAlignView*>(doc->FindViewOfClass(RUNTIME_CLASS(PatternAlignView)))
                                     : nullptr)
        align->PrintPlot();
    else
        PrintPlot();
}

void FullPatternView::OnUpdateNotBusy(CCmdUI* ui)
{
    const ReviewDoc* doc = document();
    ui->Enable(doc != nullptr && doc->m_bBusy == 0);
}

// Limits the wanted range to the time covered by the entry and the reference together, at full
// height. With data from 0 to 10 and 1 to 12, a wish for -2 to 5 gives 0 to 5. A wish for 20 to 30
// gives left 20 and right 12, which is why callers test IsEmpty before zooming.
WorldRect FullPatternView::ComputeZoomWindow(double x1, double x2) const
{
    const PlotDrawable2D* drawable = GetDrawable();
    const ReviewDoc* doc = document();
    WorldRect world = drawable->GetWorld();
    if (doc == nullptr || doc->m_pCurrentEntry == nullptr)
        return world;
    double lo = x1, hi = x2;
    bool any = false;
    const SweepTool* sweep = Sweep();
    for (const Chrom2D* chrom : {chromOf(doc->m_pCurrentEntry), sweep != nullptr ? reviewsweep::Reference(*doc, *sweep) : nullptr}) {
        if (chrom == nullptr)
            continue;
        // The first chromatogram replaces the wanted limits and does not merge with them; merged,
        // a range wider than the data would never be cut.
        lo = any ? std::min(lo, chrom->startTime) : chrom->startTime;
        hi = any ? std::max(hi, lastTime(*chrom)) : lastTime(*chrom);
        any = true;
    }
    const WorldRect& full = drawable->GetDefaultWorld();
    world.left = any ? std::max(x1, lo) : x1;
    world.right = any ? std::min(x2, hi) : x2;
    world.top = full.top;
    world.bottom = full.bottom;
    return world;
}

void FullPatternView::ZoomToRegion(double factor)
{
    if (regionStart() == patternregion::kNoRegion)
        return;
    const auto [x1, x2] = patternregion::ZoomRange(regionStart(), regionWidth(), factor);
    const WorldRect world = ComputeZoomWindow(x1, x2);
    if (!world.IsEmpty())
        GetInteractor()->ZoomIn(world, true);
    Redraw();
    Invalidate(TRUE);
}

// Moves the view only if part of the region is hidden, keeping the shown width and centring the
// region. With 0 to 6 shown and a region of width 2 at 8, the centre is 9 and half the width 3, so
// 6 to 12 is asked for, then cut to the data.
void FullPatternView::EnsureRegionVisible()
{
    const double s = regionStart(), w = regionWidth();
    const WorldRect& shown = GetDrawable()->GetWorld();
    if (s != patternregion::kNoRegion && (shown.left > s || s + w > shown.right)) {
        const double centre = s + 0.5 * w, half = 0.5 * (shown.right - shown.left);
        const WorldRect world = ComputeZoomWindow(centre - half, centre + half);
        if (!world.IsEmpty())
            GetInteractor()->ZoomIn(world, true);
    }
    Redraw();
    Invalidate(TRUE);
}

patternregion::Hit FullPatternView::HitTestRegion(CPoint point)
{
    const PlotDrawable2D* drawable = GetDrawable();
    const double s = regionStart(), w = regionWidth();
    if (drawable == nullptr || m_entryGraphic == nullptr || s == patternregion::kNoRegion ||
        !drawable->GetPlotArea().PtInRect(point))
        return {};
    // Needs no device context, as it serves only to convert between pixels and world values.
    const MDC mdc(nullptr, drawable->GetPlotArea(), drawable->GetWorld());
    const PickRegion pick = Grob::CalcPickRegion(mdc, point);
    const patternregion::Hit hit = patternregion::HitTest(s, w, pick, BarY());
    // Remembered for the drag that may follow. During a drag OnMouseMove returns before it gets
    // here, so the offset taken at the press holds to the end.
    if (hit.bar)
        m_grabOffset = pick.worldX - s;
    return hit;
}

void FullPatternView::OnLButtonDown(UINT flags, CPoint point)
{
    const ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    const patternregion::Hit hit = HitTestRegion(point);
    // A press off the region keeps the plot's ordinary mouse behaviour.
    if (!hit.any()) {
        PlotView2D::OnLButtonDown(flags, point);
        return;
    }
    const double s = regionStart(), w = regionWidth();
    const MDC mdc(nullptr, GetDrawable()->GetPlotArea(), GetDrawable()->GetWorld());
    const double barWorldY = mdc.LogicalToWorldY(BarY());
    // Dragging the bar moves the whole region, so it has no fixed point and both anchors are
    // kNoRegion. Dragging a border anchors the opposite one: for a region from 3 to 5, the start
    // is dragged against 5 and the end against 3.
    if (hit.bar)
        m_drag = std::make_unique<PatternRegionMarker>(*this, patternregion::kNoRegion, patternregion::kNoRegion);
    else
        m_drag = std::make_unique<PatternRegionMarker>(*this, hit.start ? s + w : s, barWorldY);
    m_dragHit = hit;
    m_drag->Begin(point);
    // With the capture, moves and the release still arrive when the pointer leaves the window;
    // each way out of the drag must release it.
    SetCapture();
}

void FullPatternView::OnMouseMove(UINT flags, CPoint point)
{
    if (m_drag) {
        m_drag->Track(point);
        return;
    }
    if (HitTestRegion(point).any() && GetInteractor() != nullptr)
        GetInteractor()->SetPickCursor(point);
    else
        PlotView2D::OnMouseMove(flags, point);
}

void FullPatternView::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_drag) {
        PlotView2D::OnLButtonUp(flags, point);
        return;
    }
    // The end position has to be read here, since FinishDrag destroys the tracker.
    const double x = m_drag->EndAtWorldX(point);
    ReleaseCapture();
    FinishDrag(true, x);
}

void FullPatternView::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_ESCAPE && m_drag) {
        m_drag->Cancel();
        ReleaseCapture();
        FinishDrag(false, 0.0);
    }
}

// Ends the drag for both release and Escape. A cancelled drag leaves the region unchanged but
// still passes through the checks and the repaint below.
void FullPatternView::FinishDrag(bool accepted, double t)
{
    // Copied because the member is reset just below, while the branches still need to know which
    // part was dragged.
    const patternregion::Hit hit = m_dragHit;
    m_drag.reset();
    m_dragHit = {};
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    // The new region is written to the document before the views are asked, so the old values are
    // needed to go back.
    const double oldStart = doc->m_patternRegionStart, oldWidth = doc->m_patternRegionWidth;
    if (accepted) {
        if (hit.bar)
            doc->m_patternRegionStart = t - m_grabOffset;
        else if (hit.start)
            patternregion::DragStart(doc->m_patternRegionStart, doc->m_patternRegionWidth, t);
        else if (hit.end)
            patternregion::DragEnd(doc->m_patternRegionStart, doc->m_patternRegionWidth, t);
    }
    if (doc->ViewsAgree(reviewhint::kValidateMethodFields)) {
        auto* align = dynamic_cast<PatternAlignView*>(doc->FindViewOfClass(RUNTIME_CLASS(PatternAlignView)));
        // A result of 1 rejects the new region. The old one is put back and the alignment built a
        // second time, so that it matches the document again.
        if (align != nullptr && align->RebuildAlignment(true) == 1) {
            doc->m_patternRegionStart = oldStart;
            doc->m_patternRegionWidth = oldWidth;
            align->RebuildAlignment(true);
        }
    } else {
        // The alignment has not been rebuilt on this path, so putting the values back is enough.
        doc->m_patternRegionStart = oldStart;
        doc->m_patternRegionWidth = oldWidth;
    }
    Redraw();
    Invalidate(TRUE);
}
