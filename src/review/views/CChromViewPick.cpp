// What a click on a chromatogram does: a baseline end is dragged to where the user releases it and the
// engine moves it there; a click in a peak of the current chromatogram selects the peak.
#include "CChromView.h"

#include <framework/ui/drawing/CPen.h>
#include <framework/ui/windows/Input.h>
#include <processing/Proc.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>
#include <views/GrChrom.h>

namespace {

// The Undo kinds that name a moved baseline start and end in the Edit menu.
constexpr int kUndoBaselineStart = 5, kUndoBaselineEnd = 6;
constexpr double kNoTime = -50000.0;

} // namespace

void CChromView::GrobPicked(Grob* grob)
{
    ReviewDoc* doc = review();
    auto* chrom = dynamic_cast<GrChrom*>(grob);
    if (doc == nullptr || chrom == nullptr || doc->m_bBusy != 0)
        return;
    RvData* current = doc->m_pCurrentEntry;
    if (current == nullptr || graphicOf(*current) != chrom)
        return;
    // Open edits elsewhere are committed first; any view may refuse.
    if (!doc->ViewsAgree(reviewhint::kCommitTableEdits) ||
        !doc->ViewsAgree(reviewhint::kValidateMethodFields))
        return;
    const int peaks = current->m_pResult != nullptr ? int(current->m_pResult->peaks.size()) : 0;
    if ((chrom->pickedBaselineStart || chrom->pickedBaselineEnd) && chrom->editPeakIndex >= 0 &&
        chrom->editPeakIndex < peaks && chrom->editPeakIndex < int(chrom->GetPeaks().size())) {
        const GrPeak& p = chrom->GetPeaks()[size_t(chrom->editPeakIndex)];
        const MDC mdc = GetPlot()->MakeMDC(nullptr);
        // The other end stays where it is while the picked one follows the mouse.
        m_drag.type = chrom->pickedBaselineStart ? Proc::kMoveBaselineStart : Proc::kMoveBaselineEnd;
        m_drag.peak = chrom->editPeakIndex;
        m_drag.fixed = chrom->pickedBaselineStart ? mdc.WorldToLogical(p.end, p.baselineEnd)
                                                  : mdc.WorldToLogical(p.start, p.baselineStart);
        m_drag.at = chrom->pickedPoint;
        m_drag.active = true;
        SetCapture();
    } else if (chrom->pickedPeak && chrom->pickedPeakIndex >= 0 && chrom->pickedPeakIndex < peaks) {
        current->m_nSelPeak = chrom->pickedPeakIndex;
        doc->UpdateAllViews(this, reviewhint::kSelectedPeak, &current->m_nSelPeak);
        Redraw();
    }
    doc->m_nInsertAt = -1;
}

void CChromView::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_drag.active)
        return PlotView2D::OnMouseMove(flags, point);
    m_drag.at = point;
    Invalidate(FALSE);
}

void CChromView::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_drag.active)
        return PlotView2D::OnLButtonUp(flags, point);
    m_drag.active = false;
    ReleaseCapture();
    const double time = GetPlot()->MakeMDC(nullptr).LogicalToWorldX(point.x);
    if (ReviewDoc* doc = review())
        doc->ManualEdit(m_drag.type,
                        m_drag.type == Proc::kMoveBaselineStart ? kUndoBaselineStart : kUndoBaselineEnd,
                        m_drag.peak, time, kNoTime);
    Redraw();
}

void CChromView::drawDrag(CDC* dc) const
{
    if (!m_drag.active)
        return;
    const PlotPen& h = GetPlot()->GetDrawDef()->Pen(DrawDef2D::PenHighlight);
    CPen pen(h.style, h.width, h.colour);
    const int saved = dc->SaveDC();
    dc->SelectObject(&pen);
    dc->MoveTo(m_drag.fixed);
    dc->LineTo(m_drag.at);
    dc->RestoreDC(saved);
}
