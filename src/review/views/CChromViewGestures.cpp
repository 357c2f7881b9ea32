// The user's choice of what a click on the current chromatogram does (select and move baseline ends,
// draw a baseline, split a peak, force a baseline point), shared by the document's chromatogram views,
// the deletion of the selected peak and its naming.
#include "CChromView.h"
#include "EditPeakNameDlg.h"

#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/ProcMethLC.h>
#include <resources/chromedit_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

namespace {

// Any id without a case of its own falls back to MoveBounds. Both the command and its update
// handler translate ids here, so the radio mark and the effect of a command cannot drift apart.
GrChrom::Gesture gestureOf(UINT id)
{
    switch (id) {
    case ID_CHROM_DRAW_BASELINE:
        return GrChrom::Gesture::DrawBaseline;
    case ID_CHROM_SPLIT_PEAK:
        return GrChrom::Gesture::SplitPeak;
    case ID_CHROM_BASELINE_POINT:
        return GrChrom::Gesture::BaselinePoint;
    default:
        return GrChrom::Gesture::MoveBounds;
    }
}

} // namespace

// Null unless the document is idle and its current entry has both a result and a chromatogram. The
// edit commands and their update handlers below all start from this one test.
RvData* CChromView::editableEntry() const
{
    ReviewDoc* doc = review();
    if (doc == nullptr || doc->m_bBusy != 0)
        return nullptr;
    RvData* entry = doc->m_pCurrentEntry;
    return entry != nullptr && entry->m_pResult != nullptr && entry->m_pChromDB != nullptr ? entry : nullptr;
}

// Only the member is set, and nothing is repainted: OnLButtonDown hands the gesture to the
// highlighted graphic at the next press.
void CChromView::SetGesture(GrChrom::Gesture gesture)
{
    forEachChromView([gesture](CChromView& view) { view.m_gesture = gesture; });
}

void CChromView::OnGestureCommand(UINT id)
{
    if (editableEntry() != nullptr)
        SetGesture(gestureOf(id));
}

void CChromView::OnUpdateGesture(CCmdUI* ui)
{
    ui->Enable(editableEntry() != nullptr);
    ui->SetRadio(gestureOf(ui->m_nID) == m_gesture);
}

void CChromView::OnDeletePeak()
{
    if (RvData* entry = editableEntry(); entry != nullptr && entry->m_nSelPeak >= 0)
        review()->DeletePeak(entry->m_nSelPeak, 1, true);
}

void CChromView::OnUpdateDeletePeak(CCmdUI* ui)
{
    const RvData* entry = editableEntry();
    ui->Enable(entry != nullptr && entry->m_nSelPeak >= 0 &&
               entry->m_nSelPeak < int(entry->m_pResult->peaks.size()));
}

// The selection is checked again here and not left to the update handler, because the index goes
// straight into the peak array: with 3 peaks only 0 to 2 pass.
void CChromView::OnNamePeak()
{
    RvData* entry = editableEntry();
    if (entry == nullptr || entry->m_nSelPeak < 0 || entry->m_nSelPeak >= int(entry->m_pResult->peaks.size()))
        return;
    EditPeakNameDlg dialog(this, review(), entry->m_pResult->peaks[size_t(entry->m_nSelPeak)],
                           m_showComponents, m_showNaming);
    if (dialog.DoModal() != IDOK)
        return;
    // toggleOverlay flips the current state in all the document's chromatogram views, so it may
    // run only when the dialog's choice differs; an unconditional call would undo an unchanged
    // choice.
    if (dialog.showWindows != m_showComponents)
        toggleOverlay(&CChromView::m_showComponents);
    Invalidate(FALSE);
}

void CChromView::OnUpdateNamePeak(CCmdUI* ui)
{
    const RvData* entry = editableEntry();
    // doc may be null here; the test of entry comes first in the condition and fails without a
    // document, so doc is not dereferenced then.
    const ReviewDoc* doc = review();
    ui->Enable(entry != nullptr && entry->m_nSelPeak >= 0 &&
               entry->m_nSelPeak < int(entry->m_pResult->peaks.size()) && doc->m_pProcMeth != nullptr &&
               doc->m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)) && !PMModFlags::LockedAndHasPriv());
}
