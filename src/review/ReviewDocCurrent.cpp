// Making the entry of a chromatogram current: its own entry when it has one, else the spare entry, with
// Undo and Redo kept only while the current results stay in one family. Results of 3D data that the
// navigator kept aside come back when their chromatogram is shown again.
#include "CollectRelatedResults.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/ProcMethMS.h>
#include <model/data/ProcMethPDA.h>
#include <resources/Resources.h>
#include <resources/reviewdoc_ids.h>

RvData* ReviewDoc::SetCurrentEntryByChrom(ChromDB* chrom)
{
    RvData* previous = m_pCurrentEntry;
    int index = -1;
    if (chrom != nullptr &&
        (m_entries.FindByChrom(chrom, &index) || m_entries.FindByChromObjectId(chrom->id, &index))) {
        m_pCurrentEntry = m_entries[index];
        return previous;
    }
    m_pCurrentEntry = FillSpareEntry(chrom, nullptr, nullptr);
    // The spare entry has just been refilled: it no longer shows what was current before.
    if (previous != nullptr && previous->m_pChrom != nullptr && previous->m_pChromDB == nullptr)
        return nullptr;
    return previous;
}

void ReviewDoc::MakeEntryCurrent(ChromDB* chrom)
{
    CWaitCursor wait;
    RvData* previous = SetCurrentEntryByChrom(chrom);
    RvData* current = m_pCurrentEntry;
    if (previous == current)
        return;
    if (GetMainEntry(previous, m_entries) != GetMainEntry(current, m_entries))
        EmptyUndoRedo();
    m_pCurrentEntry = nullptr;
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, previous);
    m_pCurrentEntry = current;
    wait.Restore();
    if (m_eLoadedClass == kLoadedChroms && chrom != nullptr && current != nullptr &&
        current->m_pChromDB == nullptr && current->m_bSubResult == 0)
        takeBackKeptEntries(chrom);
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    wait.Restore();
    if (current != nullptr && current->m_pChromDB == nullptr &&
        ((current->m_pChrom != nullptr && current->m_pChrom->dataType == ChromDB::kPDA &&
          dynamic_cast<ProcMethPDA*>(m_pProcMeth) == nullptr) ||
         (current->m_pChrom != nullptr && current->m_pChrom->dataType == ChromDB::kMS &&
          dynamic_cast<ProcMethMS*>(m_pProcMeth) == nullptr)))
        SelectProcMethodForEntry(PMModFlags::kClearedDefault, current, nullptr);
    if (m_eLoadedClass == kLoadedChroms && !m_pendingAcqMethSetName.IsEmpty()) {
        AfxMessageBox(Resources::format(IDS_ACQ_METHOD_SET_MISSING, m_pendingAcqMethSetName), MB_OK);
        m_pendingAcqMethSetName.Empty();
    }
}

void ReviewDoc::takeKeptState(Result* result, const RvData& kept)
{
    RvData* holder = m_entries.EntryOf(result);
    if (holder == nullptr)
        return;
    holder->CopyProcessingState(kept);
    holder->m_idA = kept.m_idA;
    holder->m_idB = kept.m_idB;
    holder->m_bSampleType30 = kept.m_bSampleType30;
    holder->m_bDataComplete = kept.m_bDataComplete;
    holder->m_nCarried = kept.m_nCarried;
}

void ReviewDoc::takeBackKeptEntries(ChromDB* chrom)
{
    // Processed results come back; unprocessed ones have nothing worth keeping and go.
    RvDatas back;
    for (int i = 0; i < m_entriesAside.GetSize();) {
        RvData* kept = m_entriesAside[i];
        if (kept->m_pResult == nullptr || kept->m_pResult->chromId != chrom->id) {
            ++i;
            continue;
        }
        if (kept->m_nProcessed != 0) {
            m_entriesAside.RemoveAt(i);
            back.Add(kept);
        } else {
            const int before = m_entriesAside.GetSize();
            RemoveEntry(kept, false, false, true);
            if (m_entriesAside.GetSize() == before)
                ++i; // an entry no family claims stays where it is
        }
    }
    // Nothing of this chromatogram was processed before: with process-on-select it is processed now.
    if (m_bProcessOnSelect != 0 && back.GetSize() == 0) {
        ProcessCurrentInjection(chrom);
        return;
    }
    // Each kept family takes the place of the entry showing the same channel of this chromatogram, or
    // joins the entries; its members follow it as the loads announce them.
    while (back.GetSize() > 0) {
        RvData* kept = back[0];
        back.RemoveAt(0);
        Result* result = kept->m_pResult;
        m_nRowAnchor = -1;
        for (int e = 0; e < m_entries.GetSize(); ++e) {
            const Result* shown = m_entries[e]->m_pResult;
            if (shown != nullptr && shown->chromId == chrom->id && shown->channel == result->channel) {
                m_nRowAnchor = e;
                break;
            }
        }
        if (m_nRowAnchor != -1) {
            UpdateAllViews(nullptr, reviewhint::kResultInRow, result);
        } else {
            m_nInsertAt = -1;
            UpdateAllViews(nullptr, reviewhint::kResultFetched, result);
        }
        takeKeptState(result, *kept);
        int anchor = -1;
        m_entries.FindByResult(result, &anchor);
        Results related;
        CollectRelatedResults(result, related);
        for (Result* member : related) {
            ++anchor;
            int at = -1;
            if (member == nullptr || !back.FindByResult(member, &at))
                continue;
            RvData* memberEntry = back[at];
            back.RemoveAt(at);
            m_nInsertAt = anchor;
            UpdateAllViews(nullptr, reviewhint::kSubResult, member);
            takeKeptState(member, *memberEntry);
            memberEntry->m_pResult = nullptr; // its main result owns it
            delete memberEntry;
        }
        m_nInsertAt = -1;
        m_nRowAnchor = -1;
        kept->m_pResult = nullptr; // the entry the view made owns it now
        delete kept;
    }
}
