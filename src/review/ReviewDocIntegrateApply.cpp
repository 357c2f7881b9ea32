// Command 22625 and the method's way into an entry: applying clears the entry's result so that the next
// integration starts from the method; re-applying brings the entry's chromatograms in line with it.
#include "CollectRelatedResults.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "ReviewStamp.h"

#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>

namespace {

constexpr int kUndoApply = 2;

// The result keeps its ids and place in the family; what integration made of it goes.
void clearIntegration(Result& result)
{
    result.peaks.clear();
    result.sweepTool.reset();
    // The other family members lose their peaks only; the sweep tool is dropped just from the
    // result passed in.
    Results related;
    CollectRelatedResults(&result, related);
    for (Result* member : related)
        member->peaks.clear();
}

bool hasPeaksOrSweep(const Result* result)
{
    return result != nullptr && (!result->peaks.empty() || result->sweepTool);
}

} // namespace

void ReviewDoc::OnApplyProcMethod()
{
    if (m_bBusy == 0)
        ApplyProcMethod(m_pCurrentEntry, true);
}

void ReviewDoc::OnUpdateApplyProcMethod(CCmdUI* pCmdUI)
{
    if (m_bBusy != 0 || m_pCurrentEntry == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    RvData* main = GetMainEntry(m_pCurrentEntry, m_entries);
    // A sub-result's entry may have nothing of its own to clear while its main entry has, so
    // either one enables the command.
    pCmdUI->Enable(hasPeaksOrSweep(m_pCurrentEntry->m_pResult) ||
                   (main != nullptr && hasPeaksOrSweep(main->m_pResult)));
}

void ReviewDoc::ApplyProcMethod(RvData* entry, bool pushUndo)
{
    if (entry == nullptr || entry->m_pResult == nullptr)
        return;
    CWaitCursor wait;
    RvData* main = GetMainEntry(entry, m_entries);
    // An entry without a main entry is treated as its own.
    if (main == nullptr)
        main = entry;
    if (!ViewsAgree(reviewhint::kValidateMethodFields))
        return;
    Chroms list1, list2;
    ReapplyMethodToEntry(main, entry, list1, list2, false);
    // Re-applying sets m_pCurrentEntry, either to `entry` or to the main entry of a new family
    // that replaced the old one. The rest therefore works on the current entry.
    RvData* current = m_pCurrentEntry;
    if (current == nullptr) {
        m_nInsertAt = -1;
        return;
    }
    RvData* currentMain = GetMainEntry(current, m_entries);
    if (currentMain == nullptr)
        currentMain = current;
    // Read before the clearing, which would otherwise affect the answer.
    const bool related = IsEntryComplete(current, nullptr);
    if (pushUndo) {
        int pos = -1;
        m_entries.IndexOf(current, &pos);
        m_undo.Push(currentMain, kUndoApply, pos);
        m_redo.DeleteAll();
    }
    clearIntegration(*currentMain->m_pResult);
    ClearProcessingState(*current);
    if (related)
        StampEntryResults(current, false, true, false, false);
    // No peak is selected, as the peaks were just cleared; integration selects index 0 instead.
    current->m_nSelPeak = -1;
    current->m_nSel4 = current->m_nSel5 = 0;
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, current);
    if (!current->m_pResult->peaks.empty())
        UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &current->m_nSelPeak);
    m_nInsertAt = -1;
}

void ReviewDoc::ReapplyMethodToEntry(RvData* main, RvData* entry, Chroms& list1, Chroms& list2, bool quiet)
{
    CWaitCursor wait;
    int pos = -1;
    // The views insert new entries at this row. With the main entry at row 3 and two component
    // channels, the new main entry goes to 3 and its sub-results to 4 and 5. The caller has to set
    // m_nInsertAt back to -1.
    m_nInsertAt = main != nullptr && m_entries.IndexOf(main, &pos) ? pos : -1;
    RvData* family = adoptComponentChannels(main, list1, list2, quiet);
    // No new family was made, for example because the method is not an LC method: the old one
    // stays and `entry` becomes current.
    if (family == nullptr) {
        family = main;
        if (entry != nullptr)
            m_pCurrentEntry = entry;
    }
    // Only list1 is emptied; list2 goes back to the caller, and IntegrateCurrentEntry passes it to
    // the engine.
    list1.clear();
    fixEntrySmoothing(family);
}
