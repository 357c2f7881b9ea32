// The project tree's menu: taking one project or every project out of the window, and opening the
// focused project in the configuration manager.
#include "MObjectTreeView.h"
#include "ProjectDoc.h"
#include "ProjectHints.h"

#include <algorithm>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <dialogs/ViewFilterEditor.h>
#include <framework/ui/automation/IConfig.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Input.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>
#include <resources/projecttree_ids.h>

namespace {

// Distance of a menu opened by keyboard from the top left corner of the client area.
constexpr int kMenuOffset = 5;

HTREEITEM treeItemOf(std::uintptr_t handle)
{
    return reinterpret_cast<HTREEITEM>(handle);
}

} // namespace

// The cursor only places the menu. Which commands it holds depends on the selected node, which a
// right click does not change here.
void MObjectTreeView::OnRightClick(NMHDR*, LRESULT* pResult)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    showContextMenu(CPoint(cursor.x, cursor.y));
    *pResult = 1;
}

void MObjectTreeView::OnContextMenu(CWnd*, CPoint point)
{
    showContextMenu(point);
}

BOOL MObjectTreeView::PreTranslateMessage(MSG* pMsg)
{
    // F10 normally arrives as a system key, hence both messages; a negative GetKeyState means that
    // Shift is down.
    const bool shiftF10 = (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) &&
                          pMsg->wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0;
    if (shiftF10 || pMsg->message == WM_CONTEXTMENU) {
        CPoint corner(kMenuOffset, kMenuOffset);
        ClientToScreen(&corner);
        showContextMenu(corner);
        // TRUE ends the handling of the message, so the key does not go on to its usual treatment
        // and no second menu follows.
        return TRUE;
    }
    return CTreeView::PreTranslateMessage(pMsg);
}

void MObjectTreeView::showContextMenu(CPoint screen)
{
    const CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM selected = tree.GetSelectedItem();
    // Table nodes are leaves and get no menu. Neither does the root once no project is shown, as
    // it then has no children.
    if (selected == nullptr || !tree.ItemHasChildren(selected))
        return;
    CMenu resource;
    // The popup is part of `resource`, which therefore has to live until the tracking is over.
    CMenu* popup = resource.LoadMenu(IDR_PROJECT_TREE_POPUP) ? resource.GetSubMenu(0) : nullptr;
    if (popup == nullptr)
        return;
    const DWORD_PTR data = tree.GetItemData(selected);
    // The root keeps only the command for all projects, and a project node keeps the two for one
    // project.
    if (data == kFamilyNode) {
        popup->DeleteMenu(ID_TREE_REMOVE_PROJECT, MF_BYCOMMAND);
        popup->DeleteMenu(ID_TREE_EDIT_PROJECT, MF_BYCOMMAND);
    } else if (data == kProjectNode) {
        popup->DeleteMenu(ID_TREE_REMOVE_ALL_PROJECTS, MF_BYCOMMAND);
    } else {
        return;
    }
    // With this view as the owner, the chosen command arrives in its own message map.
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void MObjectTreeView::releaseProject(ProjectDoc& document, const CString& project)
{
    // The window never keeps working in a project it no longer shows.
    document.GetMultiProjectContext().Remove(project);
}

void MObjectTreeView::projectsLeft(ProjectDoc& document)
{
    document.UpdateBars();
    if (ViewFilterEditor* editor = document.OpenViewFilterEditor())
        editor->DoUpdate(nullptr, projecthint::kFilterEditorProjects.code, nullptr);
    document.viewFilterEditor = nullptr;
    document.UpdateAllViews(nullptr, projecthint::kRunProjectsChanged.code);
    // The nodes of the projects that left go; the window shows every remaining project again.
    document.GoBackToCorlinth(1);
    // Comes last, since rebuild reads the current context for the user and the audit trail nodes,
    // and the call above deals with that context. It also replaces the handles of the old nodes.
    rebuild(document);
}

void MObjectTreeView::OnRemoveProject()
{
    ProjectDoc* document = projectDocument();
    const HTREEITEM selected = GetTreeCtrl().GetSelectedItem();
    if (document == nullptr || selected == nullptr)
        return;
    // The node's label is the key into `shownProjects`. It is a copy, so it is still good for the
    // hint after the entry is erased.
    const CString name = GetTreeCtrl().GetItemText(selected);
    std::vector<CString>& shown = document->GetMultiProjectContext().shownProjects;
    const auto found = std::find(shown.begin(), shown.end(), name);
    if (found != shown.end()) {
        // Taken before the erase, which makes `found` invalid.
        const size_t index = size_t(found - shown.begin());
        releaseProject(*document, name);
        shown.erase(found);
        document->UpdateAllViews(nullptr, projecthint::kProjectRemoved, name);
        // `rowTotals` has one entry ahead of those of the projects. Removing the second of three
        // projects, index 1, erases entry 2 of four; a shorter list is left alone.
        if (index + 1 < document->rowTotals.size())
            document->rowTotals.erase(document->rowTotals.begin() + std::ptrdiff_t(index + 1));
    }
    // Runs even when the name was not in the list, so the tree is rebuilt from the projects as
    // they stand.
    projectsLeft(*document);
}

void MObjectTreeView::OnUpdateRemoveProject(CCmdUI* pCmdUI)
{
    const ProjectDoc* document = projectDocument();
    const HTREEITEM selected = GetTreeCtrl().GetSelectedItem();
    const MultiProjectContext* multi =
        document != nullptr ? &const_cast<ProjectDoc*>(document)->GetMultiProjectContext() : nullptr;
    // The selected node must also be the focused one. The two can differ, for instance when a
    // locked project was chosen and FocusProjectNode refused it.
    pCmdUI->Enable(multi != nullptr && selected != nullptr && selected == treeItemOf(multi->focusedItem) &&
                   selected != treeItemOf(multi->familyItem) && document->queryRunning == 0);
}

void MObjectTreeView::OnRemoveAllProjects()
{
    ProjectDoc* document = projectDocument();
    // The question stands last in the condition, so it is not asked without a document or with an
    // empty tree.
    if (document == nullptr || GetTreeCtrl().GetCount() == 0 ||
        AfxMessageBox(IDS_TREE_REMOVE_ALL_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<CString>& shown = document->GetMultiProjectContext().shownProjects;
    // The names are needed for the release, so the list is cleared only afterwards.
    for (const CString& project : shown)
        releaseProject(*document, project);
    shown.clear();
    document->UpdateAllViews(nullptr, projecthint::kNoProject.code);
    // Just the leading entry remains, at zero, as no project has rows to count.
    document->rowTotals.assign(1, 0);
    projectsLeft(*document);
}

void MObjectTreeView::OnUpdateRemoveAllProjects(CCmdUI* pCmdUI)
{
    ProjectDoc* document = projectDocument();
    const HTREEITEM selected = GetTreeCtrl().GetSelectedItem();
    const MultiProjectContext* multi = document != nullptr ? &document->GetMultiProjectContext() : nullptr;
    // The counterpart of the command for one project: here the root must be selected and focused,
    // and at least one project must be shown.
    pCmdUI->Enable(multi != nullptr && selected != nullptr && selected == treeItemOf(multi->focusedItem) &&
                   selected == treeItemOf(multi->familyItem) && document->queryRunning == 0 &&
                   !multi->shownProjects.empty());
}

// The project opened is that of the current context; the selected node is not read here.
void MObjectTreeView::OnEditProject()
{
    ProjectDoc* document = projectDocument();
    const ProjectContext* context = ProjectContext::Current();
    if (document == nullptr || context == nullptr || document->busy != 0)
        return;
    // Turns away a second call while this one is under way. No return may come between here and
    // the reset at the end, or the command would stay blocked for this document.
    document->busy = 1;
    CWaitCursor wait;
    const SqlConnection* connection = context->Connection();
    const CString node = connection != nullptr ? CString(connection->GetServiceNode()) : CString();
    automation::DispatchConnection reached;
    // An answer of 0 means the connection was made; with any other the command ends without a
    // message.
    if (automation::RunningObjectTable::Connect("Druscan", node, "All", context->UserName(), CString(),
                                                automation::RunningObjectTable::FindOrStart, reached, nullptr,
                                                0) == 0) {
        automation::IConfig config;
        // The connection is moved into `config`, so `reached` must not be used after this.
        config.AttachDispatch(std::move(reached));
        if (config.AreYouReady() != 0) {
            config.SetView(1);
            config.SetVisible(true);
            config.EditProjectInfo(context->ProjectName());
        } else {
            // Brings this window to the front before the message box opens.
            SetForegroundWindow();
            MessageBox(Resources::string(IDS_CONFIG_NOT_READY), Resources::string(IDS_CONFIG_CAPTION), MB_OK);
        }
    }
    document->busy = 0;
}

void MObjectTreeView::OnUpdateEditProject(CCmdUI* pCmdUI)
{
    ProjectDoc* document = projectDocument();
    const HTREEITEM selected = GetTreeCtrl().GetSelectedItem();
    // No test for a running query here, unlike the two remove commands. The root passes too when
    // focused, but showContextMenu has taken the command out of its menu.
    pCmdUI->Enable(document != nullptr && selected != nullptr &&
                   selected == treeItemOf(document->GetMultiProjectContext().focusedItem));
}
