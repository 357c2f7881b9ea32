// Making the entry of a chromatogram current: its own entry when it has one, else the spare entry, with
// Undo and Redo kept only while the current results stay in one family. Results of 3D data that the
// navigator kept aside come back when their chromatogram is shown again.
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

void ReviewDoc::takeBackKeptEntries(ChromDB* chrom)
{
    // Processed results come back; unprocessed ones have nothing worth keeping and go.
    RvDatas back;
    collectKeptEntries([chrom](const Result& result) { return result.chromId == chrom->id; }, true, back);
    // Nothing of this chromatogram was processed before: with process-on-select it is processed now.
    if (m_bProcessOnSelect != 0 && back.GetSize() == 0) {
        ProcessCurrentInjection(chrom);
        return;
    }
    restoreKeptEntries(back);
}
