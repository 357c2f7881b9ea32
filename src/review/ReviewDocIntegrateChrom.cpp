// An entry adopting the chromatogram its result was processed on (UpdateIonRatios), and command 23279,
// which reads a growing navigator again.
#include "ChromMarker.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/ProcMethLC.h>
#include <resources/Resources.h>
#include <resources/integrate_ids.h>
#include <review/views/TreeDBar.h>

namespace {

// Whether the chromatogram an entry showed goes once the entry shows `now`: a channel made from it keeps
// it (as its source), and so does the stored channel that a smoothed one still owns.
bool replacedChromGoes(const ChromDB* now, const ChromDB* previous)
{
    const auto* nowDerived = dynamic_cast<const Chrom2DDerived*>(now);
    const auto* prevDerived = dynamic_cast<const Chrom2DDerived*>(previous);
    if (nowDerived != nullptr && nowDerived->GetSource2D() != previous)
        return true;
    return prevDerived != nullptr && (now != prevDerived->GetSource2D() || !prevDerived->OwnsSource2D());
}

Chrom3D* source3DOf(const ChromDB* chrom)
{
    const auto* derived = dynamic_cast<const Chrom2DDerived*>(chrom);
    return derived != nullptr ? derived->GetChromL3D() : nullptr;
}

} // namespace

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
        if (dynamic_cast<Chrom2DDerived*>(linked) == nullptr)
            entry->m_pDerivedChan = nullptr;
        if (found)
            m_rows2D.GetAt(row)->m_pChrom = linked;
        UpdateAllViews(nullptr, reviewhint::kRows2D, entry);
    }
    ChromDB* now = entry->m_pChromDB;
    if (now != previous) {
        Chrom3D* oldSource = nullptr;
        if (replacedChromGoes(now, previous)) {
            oldSource = source3DOf(previous);
            delete previous;
        }
        Chrom3D* newSource = source3DOf(now);
        if (entry->m_pChrom == previous) {
            // A 2D entry's chromatogram object is its channel: it holds the new one as it held the old.
            entry->m_pChrom = now;
        } else if (entry->m_pChrom != nullptr && newSource != entry->m_pChrom) {
            int row3D = -1;
            const bool found3D = m_rows3D.FindChromId(entry->m_pChrom->id, &row3D);
            entry->m_pChrom = newSource;
            entry->m_bOwnsChrom = 0;
            if (oldSource != nullptr && !m_rows3D.FindChrom(oldSource) && !m_entries.FindByChrom(oldSource) &&
                !m_entriesAside.FindByChrom(oldSource))
                delete oldSource;
            if (found3D)
                m_rows3D.GetAt(row3D)->m_pChrom = newSource;
        }
    }
    // Markers stay on the same data when the channel's times moved by another offset.
    const double offset = entry->m_pChromDB->timeOffset;
    for (int i = 0; i < m_chromMarkers.GetSize(); ++i)
        if (auto* marker = dynamic_cast<ChromMarker*>(m_chromMarkers.GetAt(i)))
            marker->FollowOffset(offset);
}

void ReviewDoc::OnRefreshNavigator()
{
    if (m_bBusy != 0 || m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pResult == nullptr ||
        GetMainEntry(m_pCurrentEntry, m_entries) == nullptr || m_navigatorBar == nullptr)
        return;
    // The navigator lists result sets by their injections as they were loaded; only the count follows.
    if (m_eLoadedClass == kLoadedSampleSets) {
        RefreshChromUnlessZoomed();
        m_navigatorBar->RefreshSampleSet(m_loadedIds);
    } else if (m_eLoadedClass != kLoadedResultSets)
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
