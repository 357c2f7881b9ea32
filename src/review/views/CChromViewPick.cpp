// What a click on a chromatogram does: a peak of the current chromatogram is selected, a baseline end or
// a drop line is dragged to where the user releases it, a new baseline is drawn from the press to the
// release, a peak is split or the baseline forced through the signal where the user clicks; each edit is
// the engine's, with its own Undo kind. A click on another chromatogram makes it the current one.
#include "CChromView.h"

#include <framework/ui/windows/Input.h>
#include <processing/Proc.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>
#include <views/DropPeakMarker.h>
#include <views/StartEndPeakMarker.h>

namespace {

// The Undo kinds that name each edit in the Edit menu.
constexpr int kUndoNewBaseline = 3, kUndoBaselineStart = 5, kUndoBaselineEnd = 6, kUndoSplit = 7,
              kUndoBaselinePoint = 8, kUndoDropLine = 9;
constexpr double kNoTime = -50000.0;

bool validPeak(const RvData& entry, const GrChrom& chrom, int index)
{
    return entry.m_pResult != nullptr && index >= 0 && index < int(entry.m_pResult->peaks.size()) &&
           index < int(chrom.GetPeaks().size());
}

} // namespace

RvData* CChromView::entryOf(const GrChrom* chrom) const
{
    ReviewDoc* doc = review();
    for (int i = 0; doc != nullptr && i < doc->m_entries.GetSize(); ++i)
        if (graphicOf(*doc->m_entries[i]) == chrom)
            return doc->m_entries[i];
    return nullptr;
}

void CChromView::OnLButtonDown(UINT flags, CPoint point)
{
    ReviewDoc* doc = review();
    if (doc != nullptr && doc->m_bBusy != 0)
        return;
    // Only the current chromatogram is edited; the others are picked to become current.
    if (startEventDrag(point) || startComponentDrag(point, (flags & MK_CONTROL) != 0) ||
        startNamingDrag(point))
        return;
    for (GrChrom* chrom : m_plotted)
        chrom->gesture = chrom->IsHighlighted() ? m_gesture : GrChrom::Gesture::MoveBounds;
    PlotView2D::OnLButtonDown(flags, point);
}

void CChromView::GrobPicked(Grob* grob)
{
    ReviewDoc* doc = review();
    auto* chrom = dynamic_cast<GrChrom*>(grob);
    if (doc == nullptr || chrom == nullptr || doc->m_bBusy != 0)
        return;
    // Open edits elsewhere are committed first; any view may refuse.
    if (!doc->ViewsAgree(reviewhint::kCommitTableEdits) ||
        !doc->ViewsAgree(reviewhint::kValidateMethodFields))
        return;
    RvData* current = doc->m_pCurrentEntry;
    RvData* picked = entryOf(chrom);
    if (current == nullptr || picked != current) {
        if (picked != nullptr && (chrom->pickedCurve || chrom->pickedPeak)) {
            doc->m_pCurrentEntry = picked;
            doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, current);
        }
        doc->m_nInsertAt = -1;
        return;
    }
    const MDC mdc = GetPlot()->MakeMDC(nullptr);
    if (chrom->pickedPeak && validPeak(*current, *chrom, chrom->pickedPeakIndex)) {
        current->m_nSelPeak = chrom->pickedPeakIndex;
        doc->UpdateAllViews(this, reviewhint::kSelectedPeak, &current->m_nSelPeak);
        Redraw();
    } else if (chrom->pickedSplitPoint || chrom->pickedBaselinePoint) {
        clickEdit(*chrom, *current);
    } else if ((chrom->pickedBaselineStart || chrom->pickedBaselineEnd) &&
               validPeak(*current, *chrom, chrom->editPeakIndex)) {
        // The other end stays where it is while the picked one follows the mouse.
        const GrPeak& p = chrom->GetPeaks()[size_t(chrom->editPeakIndex)];
        const bool start = chrom->pickedBaselineStart;
        startDrag(*chrom, start ? Proc::kMoveBaselineStart : Proc::kMoveBaselineEnd,
                  start ? kUndoBaselineStart : kUndoBaselineEnd, chrom->editPeakIndex,
                  std::make_unique<StartEndPeakMarker>(GetInteractor(), GetPlot(), this,
                                                       start ? p.end : p.start,
                                                       start ? p.baselineEnd : p.baselineStart));
        return;
    } else if (chrom->pickedCurve && chrom->manualDrawEnabled && current->m_pResult != nullptr) {
        startDrag(*chrom, Proc::kNewBaseline, kUndoNewBaseline, current->m_nSelPeak,
                  std::make_unique<StartEndPeakMarker>(GetInteractor(), GetPlot(), this,
                                                       mdc.LogicalToWorldX(chrom->pickedPoint.x),
                                                       mdc.LogicalToWorldY(chrom->pickedPoint.y)));
        return;
    } else if (chrom->manualDrawEnabled && (chrom->pickedDropLeft || chrom->pickedDropRight) &&
               validPeak(*current, *chrom, chrom->editPeakIndex)) {
        startDrag(*chrom, chrom->pickedDropLeft ? Proc::kMoveDropLeft : Proc::kMoveDropRight, kUndoDropLine,
                  chrom->editPeakIndex,
                  std::make_unique<DropPeakMarker>(GetInteractor(), GetPlot(), this, *chrom,
                                                   chrom->GetPeaks()[size_t(chrom->editPeakIndex)]));
        return;
    }
    doc->m_nInsertAt = -1;
}

void CChromView::clickEdit(const GrChrom& chrom, RvData& entry)
{
    ReviewDoc* doc = review();
    const double clicked = GetPlot()->MakeMDC(nullptr).LogicalToWorldX(chrom.pickedPoint.x);
    const bool onPeak = validPeak(entry, chrom, chrom.editPeakIndex);
    double time = kNoTime;
    if (chrom.pickedSplitPoint) {
        // A split belongs inside a peak; elsewhere the engine is told no time and refuses.
        if (onPeak)
            time = clicked;
    } else if (onPeak && chrom.pickedDropLeft) {
        time = chrom.GetPeaks()[size_t(chrom.editPeakIndex)].start;
    } else if (onPeak && chrom.pickedDropRight) {
        time = chrom.GetPeaks()[size_t(chrom.editPeakIndex)].end;
    } else {
        time = clicked;
    }
    const bool split = chrom.pickedSplitPoint;
    doc->ManualEdit(split ? Proc::kSplitAtTime : Proc::kBaselinePoint,
                    split ? kUndoSplit : kUndoBaselinePoint, onPeak ? chrom.editPeakIndex : entry.m_nSelPeak,
                    time, kNoTime);
    Redraw();
}

void CChromView::startDrag(GrChrom& chrom, int type, int undoKind, int peak,
                           std::unique_ptr<PlotTrackerView> marker)
{
    m_drag.chrom = &chrom;
    m_drag.type = type;
    m_drag.undoKind = undoKind;
    m_drag.peak = peak;
    m_drag.from = GetPlot()->MakeMDC(nullptr).LogicalToWorldX(chrom.pickedPoint.x);
    trackMarker(std::move(marker), chrom.pickedPoint);
}

void CChromView::trackMarker(std::unique_ptr<PlotTrackerView> marker, CPoint at)
{
    m_drag.marker = std::move(marker);
    m_drag.marker->Begin(CPoint(100, 100));
    m_drag.marker->Track(at);
    SetCapture();
}

void CChromView::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_drag.marker)
        return PlotView2D::OnMouseMove(flags, point);
    m_drag.marker->Track(point);
}

void CChromView::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_drag.marker)
        return PlotView2D::OnLButtonUp(flags, point);
    m_drag.marker->Track(point);
    m_drag.marker->End();
    ReleaseCapture();
    finishDrag(point);
    m_drag = Drag{};
    Redraw();
}

void CChromView::finishDrag(CPoint point)
{
    ReviewDoc* doc = review();
    if (doc == nullptr)
        return;
    doc->m_nInsertAt = -1;
    MDC mdc = GetPlot()->MakeMDC(nullptr);
    const double time = mdc.LogicalToWorldX(point.x);
    if (m_drag.event >= 0)
        return moveEvent(time);
    if (m_drag.component >= 0)
        return moveComponent(time);
    if (!m_drag.naming.IsEmpty())
        return doc->ManualQuant(m_drag.naming, time);
    if (doc->m_pCurrentEntry == nullptr || entryOf(m_drag.chrom) != doc->m_pCurrentEntry)
        return;
    // A baseline ends on the signal: a release away from the curve is no edit.
    PickRegion region = Grob::CalcPickRegion(mdc, point);
    const bool baseline = m_drag.type == Proc::kNewBaseline || m_drag.type == Proc::kMoveBaselineStart ||
                          m_drag.type == Proc::kMoveBaselineEnd;
    if (baseline && !m_drag.chrom->GrCurve::Picked(mdc, GetPlot()->GetDrawDef(), region))
        return;
    if (m_drag.type == Proc::kNewBaseline)
        doc->ManualEdit(m_drag.type, m_drag.undoKind, m_drag.peak, std::min(m_drag.from, time),
                        std::max(m_drag.from, time));
    else
        doc->ManualEdit(m_drag.type, m_drag.undoKind, m_drag.peak, time, kNoTime);
}
