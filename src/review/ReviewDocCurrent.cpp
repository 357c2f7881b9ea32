// Making the entry of a chromatogram current: its own entry when it has one, else the spare entry, with
// Undo and Redo kept only while the current results stay in one family.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>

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
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
}
