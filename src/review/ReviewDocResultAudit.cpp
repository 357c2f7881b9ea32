/*
 * Ties the review to a result audit viewer, of which one at a time may be open. The viewer is
 * created through the openResultAudit hook, which may be unset, and is remembered with
 * SetAuditView; find commands are passed on to it. In the other direction, ids select an injection
 * in the navigator or a result row in the views.
 */
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <resources/common_ids.h>
#include <resources/vfedit_ids.h>
#include <review/views/TreeDBar.h>

void ReviewDoc::ShowResultAudit()
{
    if (GetAuditView() != nullptr) {
        AfxMessageBox(IDS_WINDOW_ALREADY_OPEN, MB_OK | MB_ICONERROR);
        return;
    }
    if (openResultAudit)
        SetAuditView(openResultAudit(*this));
}

void ReviewDoc::OnUpdateShowResultAudit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(openResultAudit && GetAuditView() == nullptr && m_pCurrentEntry != nullptr &&
                   m_pCurrentEntry->m_pResult != nullptr && !m_loadedResultIds.empty());
}

void ReviewDoc::FindInResultAudit()
{
    // The viewer lies above the review: it answers the framework's find command itself.
    if (CWnd* viewer = GetAuditView())
        viewer->SendMessage(WM_COMMAND, ID_EDIT_FIND);
}

void ReviewDoc::OnUpdateFindInResultAudit(CCmdUI* pCmdUI)
{
    // The viewer says whether its current page has something to find.
    CWnd* viewer = GetAuditView();
    if (viewer == nullptr || !viewer->OnCmdMsg(ID_EDIT_FIND, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr))
        pCmdUI->Enable(FALSE);
}

void ReviewDoc::SelectInNavigator(quint32 injectionId)
{
    if (TreeDBar* navigator = GetNavigatorBar(); navigator != nullptr && injectionId != GetNULL_IDENT())
        navigator->SelectInjection(injectionId);
}

void ReviewDoc::SelectResultRow(quint32 chromId, quint32 key)
{
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        RvData* entry = m_entries[i];
        const Result* result = entry != nullptr ? entry->m_pResult : nullptr;
        if (result == nullptr)
            continue;
        // A result without an id of its own goes by its chromatogram: id 12 gives key 12, a null
        // id with chromId 7 gives key 7. The first entry with the key ends the search, even when
        // its chromId differs and no row is selected.
        const quint32 entryKey = result->id != GetNULL_IDENT() ? result->id : result->chromId;
        if (entryKey != key)
            continue;
        if (result->chromId == chromId)
            UpdateAllViews(nullptr, reviewhint::kSelectResultRow, entry);
        return;
    }
}
