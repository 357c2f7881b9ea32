// An entry adopting the chromatogram its result was processed on (UpdateIonRatios), and command 23279,
// which reads a growing navigator again.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethLC.h>
#include <resources/Resources.h>
#include <resources/integrate_ids.h>
#include <review/views/TreeDBar.h>

void ReviewDoc::UpdateIonRatios(RvData* entry, ChromDB* previous)
{
    CWaitCursor wait;
    if (entry == nullptr || entry->m_pResult == nullptr || previous == nullptr)
        return;
    ChromDB* linked = entry->m_pResult->GetChrom2D();
    if (linked == nullptr)
        return;
    if (m_pProcMeth != nullptr && m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)) &&
        !linked->label.IsEmpty() && linked->IsKindOf(RUNTIME_CLASS(Chrom2D))) {
        // The ion-ratio view keeps the method's ratios; its edits must not count as the user's.
        const bool part3 = m_pModFlags != nullptr && m_pModFlags->PartModified(3);
        UpdateAllViews(nullptr, reviewhint::kChromatogramReplaced, static_cast<Chrom2D*>(linked));
        if (m_pModFlags != nullptr && part3 != m_pModFlags->PartModified(3) && part3)
            m_pModFlags->SetModified(3);
    }
    if (linked != previous) {
        int row = -1;
        const bool found = m_rows2D.FindChrom(previous, &row);
        entry->m_pChromDB = linked;
        if (linked->derived == 0)
            entry->m_pDerivedChan = nullptr;
        if (found)
            m_rows2D.GetAt(row)->m_pChrom = linked;
        UpdateAllViews(nullptr, reviewhint::kRows2D, entry);
    }
}

void ReviewDoc::OnRefreshNavigator()
{
    if (m_bBusy != 0 || m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pResult == nullptr ||
        GetMainEntry(m_pCurrentEntry, m_entries) == nullptr || m_navigatorBar == nullptr)
        return;
    // The navigator lists result sets by their injections as they were loaded; only the count follows.
    if (m_eLoadedClass == kLoadedSampleSets)
        m_navigatorBar->RefreshSampleSet(m_loadedIds);
    else if (m_eLoadedClass != kLoadedResultSets)
        return;
    m_nNavigatorCount = CountLoadedInjections();
}

void ReviewDoc::OnUpdateRefreshNavigator(CCmdUI* pCmdUI)
{
    if (m_bBusy != 0)
        return;
    const bool incomplete = m_pCurrentEntry != nullptr && !m_pCurrentEntry->IsDataComplete(false);
    if (m_eLoadedClass == kLoadedSampleSets) {
        pCmdUI->SetText(Resources::string(IDS_REFRESH_SAMPLE_SETS));
        pCmdUI->Enable(CountLoadedInjections() != m_nNavigatorCount || incomplete);
    } else if (m_eLoadedClass == kLoadedResultSets) {
        pCmdUI->SetText(Resources::string(IDS_REFRESH_RESULT_SETS));
        pCmdUI->Enable(CountLoadedInjections() != m_nNavigatorCount);
    } else if (m_eLoadedClass != kLoadedResults && incomplete) {
        pCmdUI->SetText(Resources::string(IDS_REFRESH_SAMPLE_SETS));
        pCmdUI->Enable(TRUE);
    } else {
        pCmdUI->SetText(Resources::string(IDS_REFRESH_NAVIGATOR));
        pCmdUI->Enable(FALSE);
    }
}
