// Moving the current entry: to the entry before or after it, to the neighbouring 2D channel row, and the
// selected peak within the current result.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <processing/ProcMethodSet.h>

namespace {

// The first entry from `from` in the direction `step` whose result is its own; -1 when none.
int ownEntryFrom(const RvDatas& entries, int from, int step)
{
    for (int i = from; i >= 0 && i < entries.GetSize(); i += step)
        if (entries[i]->m_bResultBorrowed == 0)
            return i;
    return -1;
}

} // namespace

bool ReviewDoc::navigationAgreed()
{
    return ViewsAgree(reviewhint::kCommitTableEdits) && ViewsAgree(reviewhint::kValidateMethodFields);
}

void ReviewDoc::switchCurrentEntry(RvData* target)
{
    RvData* old = m_pCurrentEntry;
    m_pCurrentEntry = target;
    if (!m_entries.IndexOf(old))
        old = nullptr;
    if (m_pCurrentEntry != nullptr && !m_entries.IndexOf(m_pCurrentEntry))
        m_pCurrentEntry = nullptr;
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, old);
}

// ---- Entries (22897, 22898)

int ReviewDoc::neighbourEntry(int step) const
{
    int index = -1;
    if (m_pCurrentEntry == nullptr || m_entries.GetSize() < 2 || !m_entries.IndexOf(m_pCurrentEntry, &index))
        return -1;
    return ownEntryFrom(m_entries, index + step, step);
}

void ReviewDoc::stepEntry(int step)
{
    CWaitCursor wait;
    if (!navigationAgreed())
        return;
    const int target = neighbourEntry(step);
    if (target < 0)
        return;
    EmptyUndoRedo();
    switchCurrentEntry(m_entries[target]);
}

void ReviewDoc::OnPreviousEntry()
{
    stepEntry(-1);
}

void ReviewDoc::OnNextEntry()
{
    stepEntry(1);
}

void ReviewDoc::OnUpdatePreviousEntry(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(neighbourEntry(-1) >= 0);
}

void ReviewDoc::OnUpdateNextEntry(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(neighbourEntry(1) >= 0);
}

// ---- 2D channel rows (22637, 22638)

RvData* ReviewDoc::neighbourRowEntry(int step) const
{
    if (m_pCurrentEntry == nullptr || m_rows2D.GetSize() == 0 || m_pCurrentEntry->m_pChromDB == nullptr)
        return nullptr;
    int row = -1;
    if (!m_rows2D.FindChrom(m_pCurrentEntry->m_pChromDB, &row))
        return nullptr;
    const int next = row + step;
    if (next < 0 || next >= m_rows2D.GetSize())
        return nullptr;
    int index = -1;
    if (!m_entries.FindByChromDB(m_rows2D[next]->m_pChrom, &index))
        return nullptr;
    return m_entries[index];
}

void ReviewDoc::stepRow(int step)
{
    CWaitCursor wait;
    if (!navigationAgreed())
        return;
    RvData* target = neighbourRowEntry(step);
    if (target == nullptr)
        return;
    // Undo follows the own results: the entry whose results the step leaves (back) or takes up (forward).
    const RvData* judged = step < 0 ? m_pCurrentEntry : target;
    if (judged->m_bResultBorrowed == 0)
        EmptyUndoRedo();
    switchCurrentEntry(target);
}

void ReviewDoc::OnPrevious2DChrom()
{
    stepRow(-1);
}

void ReviewDoc::OnNext2DChrom()
{
    SelectNext2DChrom();
}

void ReviewDoc::SelectNext2DChrom()
{
    stepRow(1);
}

void ReviewDoc::OnUpdatePrevious2DChrom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(rowStepPossible(-1));
}

void ReviewDoc::OnUpdateNext2DChrom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(rowStepPossible(1));
}

bool ReviewDoc::rowStepPossible(int step) const
{
    if (m_pCurrentEntry == nullptr || !m_entries.IndexOf(m_pCurrentEntry) || m_rows2D.GetSize() == 0)
        return false;
    const FullChrom* edge = m_rows2D[step < 0 ? 0 : m_rows2D.GetSize() - 1];
    return m_pCurrentEntry->m_pChromDB != edge->m_pChrom;
}

// ---- Peaks (22641, 22642)

bool ReviewDoc::peakStepPossible(int step) const
{
    if (m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pResult == nullptr)
        return false;
    const int peak = m_pCurrentEntry->m_nSelPeak;
    const int count = static_cast<int>(m_pCurrentEntry->m_pResult->peaks.size());
    return step < 0 ? peak > 0 && peak < count : peak >= 0 && peak < count - 1;
}

void ReviewDoc::stepPeak(int step)
{
    if (!peakStepPossible(step))
        return;
    m_pCurrentEntry->m_nSelPeak += step;
    UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &m_pCurrentEntry->m_nSelPeak);
}

void ReviewDoc::OnPreviousPeak()
{
    stepPeak(-1);
}

void ReviewDoc::OnNextPeak()
{
    stepPeak(1);
}

void ReviewDoc::OnUpdatePreviousPeak(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(peakStepPossible(-1));
}

void ReviewDoc::OnUpdateNextPeak(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(peakStepPossible(1));
}

// ---- 3D rows (22639, 22640)

int ReviewDoc::neighbour3DRow(int step)
{
    if (m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pChrom == nullptr || m_rows3D.GetSize() == 0)
        return -1;
    RvData* main = GetMainEntry(m_pCurrentEntry, m_entries);
    ChromDB* chrom = main != nullptr ? main->m_pChrom : nullptr;
    int index = -1;
    if (chrom == nullptr || !(m_rows3D.FindChrom(chrom, &index) || m_rows3D.FindChromId(chrom->id, &index)))
        return -1;
    const int target = index + step;
    return target >= 0 && target < m_rows3D.GetSize() ? target : -1;
}

ChromDB* ReviewDoc::stepped3DData(int step)
{
    const int target = neighbour3DRow(step);
    ChromDB* chrom = target >= 0 ? m_rows3D[target]->m_pChrom : nullptr;
    return m_pMethSet && chrom != nullptr && ProcMethodSet::Do3D(*m_pMethSet, *chrom) ? chrom : nullptr;
}

void ReviewDoc::step3DRow(int step)
{
    CWaitCursor wait;
    if (!ViewsAgree(reviewhint::kCommitTableEdits))
        return;
    m_bBusy = 1;
    if (ViewsAgree(reviewhint::kValidateMethodFields) && neighbour3DRow(step) >= 0) {
        // Data the method set does not process as 3D stays where it is; the undo history goes all
        // the same, as the user asked to leave the data it belongs to.
        if (ChromDB* chrom = stepped3DData(step))
            MakeEntryCurrent(chrom);
        EmptyUndoRedo();
    }
    m_bBusy = 0;
}

void ReviewDoc::OnPrevious3DChrom()
{
    step3DRow(-1);
}

void ReviewDoc::OnNext3DChrom()
{
    step3DRow(1);
}

// A step to data the method set does not process as 3D data would leave everything where it is: the
// command is off then, and its prompt sends the user to the 3D channel table, which shows any row.
bool ReviewDoc::may3DStep(int step)
{
    return m_eLoadedClass != kLoadedResults && m_eLoadedClass != kLoadedResultSets &&
           stepped3DData(step) != nullptr;
}

void ReviewDoc::OnUpdatePrevious3DChrom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(may3DStep(-1));
}

void ReviewDoc::OnUpdateNext3DChrom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(may3DStep(1));
}
