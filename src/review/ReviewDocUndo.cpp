// Integration undo and redo (commands 23126 and 23268): whole result families go back and forth between
// the entries and the two stacks.
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "ReviewSweep.h"

#include <base/data/ProjectContext.h>
#include <model/data/ProcMeth.h>

#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/reviewdoc_ids.h>

namespace {
// Kinds 0 to 9 each have a menu text, counted from the first text id of undo or redo.
constexpr int kLastKind = 9;
constexpr int kPatternOption = 13;

// A result that came back without the sweep it was matched with gets it again, where pattern matching
// is on and the method still names its reference.
bool sweepWanted(const Result& result, const ProcMeth* method)
{
    const ProjectContext* context = ProjectContext::Current();
    return !result.sweepTool && result.patternRefChromId != GetNULL_IDENT() && context != nullptr &&
           context->HasOption(kPatternOption) && method != nullptr && method->patternReferenceSet != 0;
}
} // namespace

bool ReviewDoc::PushUndoState(RvData* entry, int kind)
{
    RvData* main = GetMainEntry(entry, m_entries);
    int p = -1;
    if (main == nullptr || !m_entries.IndexOf(main, &p))
        return false;
    // The state is stored under the family's main entry and its position. A new change makes the
    // redo states obsolete, so they go.
    m_undo.Push(main, kind, p);
    m_redo.DeleteAll();
    return true;
}

void ReviewDoc::OnUndo()
{
    undoOrRedo(m_undo, m_redo);
}

void ReviewDoc::OnRedo()
{
    undoOrRedo(m_redo, m_undo);
}

void ReviewDoc::undoOrRedo(IntegrationStack& from, IntegrationStack& to)
{
    if (m_bBusy != 0 || m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pResult == nullptr)
        return;
    CWaitCursor wait;
    RvData* main = GetMainEntry(m_pCurrentEntry, m_entries);
    int p = -1;
    if (main == nullptr || !m_entries.IndexOf(main, &p))
        return;
    // The present state is pushed before Pop overwrites it, and under the kind that Pop is about
    // to remove. Undoing a step of kind 3 thus leaves a redo step of kind 3, and both menu texts
    // name the same action.
    to.Push(main, from.GetTopKind(), p);
    from.Pop(p, m_entries);
    // Pop exchanges results, so the current entry's result is tested anew. The sweep must be back
    // before the views redraw from it.
    if (m_pCurrentEntry->m_pResult != nullptr && sweepWanted(*m_pCurrentEntry->m_pResult, m_pProcMeth))
        reviewsweep::Ensure(*this, m_pCurrentEntry);
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, m_pCurrentEntry);
    wait.Restore();
    if (m_pCurrentEntry->m_pResult != nullptr && !m_pCurrentEntry->m_pResult->peaks.empty()) {
        // The old index may lie beyond the restored peaks, so the selection returns to the first
        // one.
        m_pCurrentEntry->m_nSelPeak = 0;
        UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &m_pCurrentEntry->m_nSelPeak);
        wait.Restore();
    }
}

void ReviewDoc::OnUpdateUndo(CCmdUI* pCmdUI)
{
    updateUndoOrRedo(pCmdUI, m_undo, IDS_UNDO_WIZARD);
}

void ReviewDoc::OnUpdateRedo(CCmdUI* pCmdUI)
{
    updateUndoOrRedo(pCmdUI, m_redo, IDS_REDO_WIZARD);
}

void ReviewDoc::updateUndoOrRedo(CCmdUI* pCmdUI, const IntegrationStack& stack, int firstTextId)
{
    if (m_bBusy != 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // Kind 4 shows the text firstTextId + 4; a kind outside the range, such as 12, falls back to
    // the first text instead of running into foreign string ids.
    int kind = stack.GetTopKind();
    if (kind < 0 || kind > kLastKind)
        kind = 0;
    pCmdUI->SetText(Resources::string(kw::res::StringId(firstTextId + kind)));
    pCmdUI->Enable(stack.GetSize() > 0);
}
