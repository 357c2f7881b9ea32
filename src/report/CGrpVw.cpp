/*
 * Shows the group definitions in a tree, by kind, and lets the user place, store, rename and
 * delete them. Each item's data points to a DrawDef, and the commands work on the selected item
 * through StoredDefinition, which filters out nodes that are not stored definitions. Changes go to
 * the database first and reach the tree only when that succeeded. Placing a group and rebuilding
 * go through the document's UpdateAllViews with a hint, so this view does not know the others.
 * While a label is edited, m_labelEditing holds back keys, menu and commands.
 */
#include "CGrpVw.h"

#include "CGroupName.h"
#include "CRptDoc.h"
#include "GroupClipboard.h"
#include "ReportHints.h"
#include "SearchDlg.h"
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <base/ui/MImageList.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Input.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/report_ids.h>
#include <views/report/DrawDef.h>
#include <views/report/PgFactory.h>

IMPLEMENT_DYNCREATE(CGrpVw, CRptVw)

BEGIN_MESSAGE_MAP(CGrpVw, CRptVw)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_CONTEXTMENU()
ON_NOTIFY(NM_DBLCLK, CGrpVw::kTreeId, &CGrpVw::OnDoubleClick)
ON_NOTIFY(NM_RCLICK, CGrpVw::kTreeId, &CGrpVw::OnRightClick)
ON_NOTIFY(TVN_BEGINDRAG, CGrpVw::kTreeId, &CGrpVw::OnBeginDrag)
ON_NOTIFY(TVN_BEGINRDRAG, CGrpVw::kTreeId, &CGrpVw::OnBeginDrag)
ON_NOTIFY(TVN_BEGINLABELEDIT, CGrpVw::kTreeId, &CGrpVw::OnBeginLabelEdit)
ON_NOTIFY(TVN_ENDLABELEDIT, CGrpVw::kTreeId, &CGrpVw::OnEndLabelEdit)
ON_COMMAND(ID_EDIT_PASTE, &CGrpVw::OnPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CGrpVw::OnUpdatePaste)
ON_COMMAND(ID_EDIT_CLEAR, &CGrpVw::OnDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CGrpVw::OnUpdateDelete)
ON_COMMAND(ID_GROUPS_RENAME, &CGrpVw::OnRename)
ON_UPDATE_COMMAND_UI(ID_GROUPS_RENAME, &CGrpVw::OnUpdateRename)
ON_COMMAND(ID_GROUPS_ADD, &CGrpVw::OnAdd)
ON_UPDATE_COMMAND_UI(ID_GROUPS_ADD, &CGrpVw::OnUpdateAdd)
ON_COMMAND(ID_GROUPS_EXPAND_ALL, &CGrpVw::OnExpandAll)
ON_UPDATE_COMMAND_UI(ID_GROUPS_EXPAND_ALL, &CGrpVw::OnUpdateTreeCommand)
ON_COMMAND(ID_GROUPS_COLLAPSE_ALL, &CGrpVw::OnCollapseAll)
ON_UPDATE_COMMAND_UI(ID_GROUPS_COLLAPSE_ALL, &CGrpVw::OnUpdateTreeCommand)
ON_COMMAND(ID_GROUPS_REBUILD, &CGrpVw::OnRebuild)
ON_UPDATE_COMMAND_UI(ID_GROUPS_REBUILD, &CGrpVw::OnUpdateTreeCommand)
ON_COMMAND(ID_EDIT_FIND, &CGrpVw::OnFind)
ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, &CGrpVw::OnUpdateTreeCommand)
END_MESSAGE_MAP()

namespace {

// Changing stored definitions is the right to change report methods.
constexpr int kGrpVwDefinitionRight = 41;
// Emptying the whole table is the administrator's.
constexpr int kGrpVwAdministratorRight = 0;

// The pointer is the tree's own object, not a copy: it is valid only until the item's definition
// is deleted or the tree is cleared.
DrawDef* grpVwDefinition(const CTreeCtrl& tree, HTREEITEM item)
{
    return item != nullptr ? reinterpret_cast<DrawDef*>(tree.GetItemData(item)) : nullptr;
}

// Borrowed from the current project and looked up for each operation, so that no connection is
// kept across a change of project. Null without a project, which callers must check.
SqlConnection* grpVwConnection()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->Connection() : nullptr;
}

CString grpVwProjectName()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->ProjectName() : CString();
}

bool grpVwUserHas(int right)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(right);
}

void grpVwStoreFailed(const CString& name, int rc)
{
    AfxMessageBoxFormat(IDS_GROUPS_STORE_FAILED, MB_OK | MB_ICONEXCLAMATION, 0, name, rc,
                        CString(SqlErrorText(rc)));
}

} // namespace

CGrpVw::CGrpVw() = default;
CGrpVw::~CGrpVw() = default;

void CGrpVw::OnDraw(CDC*) {}

// Answering -1 makes the creation of the view fail. The tree gets the id kTreeId, by which the
// message map finds its notifications.
int CGrpVw::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CRptVw::OnCreate(lpcs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_SHOWSELALWAYS | TVS_EDITLABELS | TVS_LINESATROOT |
                           TVS_HASLINES | TVS_HASBUTTONS,
                       client, this, kTreeId))
        return -1;
    m_tree.SetImageList(MImageList::GetList(MImageList::Tree), TVSIL_NORMAL);
    return 0;
}

// The order matters: the find dialog works on m_tree and has to go first, then the definitions are
// cleared while the tree window still exists, and the base comes last.
void CGrpVw::OnDestroy()
{
    if (m_findDialog && m_findDialog->m_hWnd != nullptr)
        m_findDialog->DestroyWindow();
    m_findDialog.reset();
    PgFactory::ClearDefTree(m_tree);
    CRptVw::OnDestroy();
}

void CGrpVw::OnSize(UINT nType, int cx, int cy)
{
    CRptVw::OnSize(nType, cx, cy);
    // A size message can arrive before OnCreate has made the tree.
    if (m_tree.m_hWnd != nullptr)
        m_tree.MoveWindow(0, 0, cx, cy, TRUE);
}

void CGrpVw::OnInitialUpdate()
{
    CRptVw::OnInitialUpdate();
    RebuildTree();
}

void CGrpVw::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    switch (lHint) {
    case reporthint::kRebuildTrees.code:
        RebuildTree();
        break;
    case reporthint::kPassFocus.code:
        // The sender passed the focus on and must not take it back, and a hidden view cannot use
        // it. The frame's active view is changed along with the focus so that commands are routed
        // here.
        if (pSender != this && IsWindowVisible()) {
            if (CFrameWnd* frame = GetParentFrame())
                frame->SetActiveView(this);
            m_tree.SetFocus();
        }
        break;
    default:
        break;
    }
}

// Reads everything again from the database. Without a connection, or when loading fails, the tree
// is filled with no stored definitions, and no message is shown.
void CGrpVw::RebuildTree()
{
    if (m_tree.m_hWnd == nullptr)
        return;
    CWaitCursor wait;
    PgFactory::ClearDefTree(m_tree);
    std::vector<DrawDef> stored;
    if (SqlConnection* connection = grpVwConnection()) {
        if (const int rc = DrawDef::LoadAll(*connection, stored); rc != 0)
            stored.clear();
    }
    PgFactory::PopulateDefTree(m_tree, stored);
}

// The gate before every change: null for no item, for an item without a definition and for one
// that is not stored. Callers can therefore pass the selection as it is, even when nothing is
// selected.
DrawDef* CGrpVw::StoredDefinition(HTREEITEM item) const
{
    DrawDef* definition = grpVwDefinition(m_tree, item);
    return definition != nullptr && definition->IsStored() ? definition : nullptr;
}

// Walks the whole tree and ignores letter case, so "Header" is found when "HEADER" is asked for.
// It sees what the tree shows, not what another user has stored since the last rebuild.
HTREEITEM CGrpVw::FindStoredItem(const CString& name) const
{
    for (HTREEITEM item = PgFactory::FindNextItem(m_tree, nullptr); item != nullptr;
         item = PgFactory::FindNextItem(m_tree, item)) {
        const DrawDef* definition = StoredDefinition(item);
        if (definition != nullptr && definition->name.CompareNoCase(name) == 0)
            return item;
    }
    return nullptr;
}

void CGrpVw::InsertDefinition(const DrawDef& definition)
{
    if (const HTREEITEM item = PgFactory::InsertStoredDef(m_tree, definition)) {
        m_tree.EnsureVisible(item);
        m_tree.SelectItem(item);
    }
}

bool CGrpVw::MayChangeDefinitions() const
{
    return grpVwUserHas(kGrpVwDefinitionRight);
}

// Appends one group at most; a selected kind's node adds nothing. The window check allows a call
// before the tree exists.
void CGrpVw::GetSelection(std::vector<RptGrp>& groups) const
{
    if (const DrawDef* definition = StoredDefinition(m_tree.m_hWnd ? m_tree.GetSelectedItem() : nullptr))
        groups.push_back(definition->BuildGroup());
}

bool CGrpVw::CanCut() const
{
    // Cut deletes the stored definition: the right to change definitions is needed.
    return CanCopy() && MayChangeDefinitions();
}

// Pasting here stores definitions, so the base's answer about the clipboard is not enough without
// the right to change them.
bool CGrpVw::CanPaste() const
{
    return MayChangeDefinitions() && CRptVw::CanPaste();
}

// Needs the right to edit the report, not the one to change definitions. True means that the group
// was offered to the other views, not that one of them placed it.
bool CGrpVw::AddSelectedAsGroup()
{
    CRptDoc* document = report();
    const DrawDef* definition = StoredDefinition(m_tree.GetSelectedItem());
    if (document == nullptr || definition == nullptr || !HasEditRight())
        return false;
    // The payload lives on this stack frame; a view that wants the groups must copy them while
    // UpdateAllViews runs.
    CHintPayload<std::vector<RptGrp>> groups({definition->BuildGroup()});
    document->UpdateAllViews(this, reporthint::kPlaceGroups, &groups);
    return true;
}

// Stores the definitions one by one and returns the names that were really stored. A cancelled
// naming or a failed store skips that definition alone, and the others go on.
std::vector<CString> CGrpVw::StoreDefinitions(std::vector<DrawDef> definitions)
{
    std::vector<CString> stored;
    SqlConnection* connection = grpVwConnection();
    if (connection == nullptr)
        return stored;
    const CString untitled = Resources::string(AFX_IDS_UNTITLED);
    for (DrawDef& definition : definitions) {
        if (definition.name.IsEmpty() || definition.name == untitled) {
            CGroupName naming(this, definition);
            if (naming.DoModal() != IDOK)
                continue;
        }
        // The name is tested against the tree, and each stored definition is inserted before the
        // next is named. Two pasted groups of one kind therefore get different names: the second
        // finds the first's taken.
        definition.name = DrawDef::UniqueName(definition.name,
                                              [this](const CString& name) { return FindStoredItem(name) != nullptr; });
        if (const int rc = definition.Store(*connection); rc != 0) {
            grpVwStoreFailed(definition.name, rc);
            continue;
        }
        InsertDefinition(definition);
        stored.push_back(definition.name);
    }
    return stored;
}

// Only opens the label for editing. The new name arrives later in OnEndLabelEdit, which calls
// RenameDefinition.
void CGrpVw::BeginRename()
{
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (StoredDefinition(item) == nullptr || !MayChangeDefinitions()) {
        MessageBeep(MB_OK);
        return;
    }
    m_tree.EditLabel(item);
}

// Renames in the database, then brings the tree in line. `found` decides the case: null is a free
// name, `item` itself means the same name apart from letter case, and another item is a definition
// to be replaced. Surrounding blanks are cut first, and a name of blanks only is refused.
bool CGrpVw::RenameDefinition(HTREEITEM item, const CString& typed)
{
    DrawDef* definition = StoredDefinition(item);
    SqlConnection* connection = grpVwConnection();
    const CString name(typed.toQString().trimmed());
    if (definition == nullptr || connection == nullptr || name.IsEmpty() || !MayChangeDefinitions())
        return false;
    if (name.GetLength() > DrawDef::kMaxName) {
        AfxMessageBox(IDS_GROUPS_NAME_TOO_LONG, MB_OK);
        return false;
    }
    const HTREEITEM found = FindStoredItem(name);
    // Only an exactly equal name ends here, without touching the database. Changing "Header" to
    // "HEADER" also finds this item, but goes on to the question and the rename.
    if (found == item && definition->name == name)
        return true;
    // Another definition holds the name, or this one in other letter case: replacing is asked for.
    const bool replace = found != nullptr;
    if (replace && AfxMessageBoxFormat(IDS_GROUPS_REPLACE, MB_YESNO | MB_ICONQUESTION, 0, grpVwProjectName(), name) != IDYES)
        return false;
    // The new record and the old one's removal go together: a failure leaves the definition as it was.
    if (const int rc = definition->Rename(*connection, name, replace); rc != 0) {
        grpVwStoreFailed(name, rc);
        return false;
    }
    // The replaced definition is gone from the database, so its object and item go too. When
    // `found` is the renamed item itself, it must stay.
    if (found != nullptr && found != item) {
        delete grpVwDefinition(m_tree, found);
        m_tree.DeleteItem(found);
    }
    m_tree.SetItemText(item, name);
    // The new label may belong at another place among the definitions of its kind.
    m_tree.SortChildren(m_tree.GetParentItem(item));
    m_tree.SelectItem(item);
    return true;
}

// Without `ask` the definition goes without a question, but the right is still required. False
// means that nothing was removed, after a beep or a message.
bool CGrpVw::DeleteDefinition(bool ask)
{
    const HTREEITEM item = m_tree.GetSelectedItem();
    DrawDef* definition = StoredDefinition(item);
    SqlConnection* connection = grpVwConnection();
    if (definition == nullptr || connection == nullptr || !MayChangeDefinitions()) {
        MessageBeep(MB_OK);
        return false;
    }
    if (ask && AfxMessageBoxFormat(IDS_GROUPS_DELETE, MB_YESNO | MB_ICONQUESTION, 0, definition->name,
                                   grpVwProjectName()) != IDYES) {
        MessageBeep(MB_OK);
        return false;
    }
    if (const int rc = DrawDef::Remove(*connection, definition->name); rc != 0) {
        AfxMessageBoxFormat(IDS_GROUPS_DELETE_FAILED, MB_OK | MB_ICONEXCLAMATION, 0, definition->name, rc,
                            CString(SqlErrorText(rc)));
        return false;
    }
    // The object is freed only now, as its name was needed for the removal and the messages; the
    // item that pointed to it follows at once.
    delete definition;
    m_tree.DeleteItem(item);
    return true;
}

// Empties the table for all kinds, so it asks for the administrator's right instead of the one to
// change definitions.
bool CGrpVw::PurgeStoredDefinitions()
{
    SqlConnection* connection = grpVwConnection();
    if (connection == nullptr || !grpVwUserHas(kGrpVwAdministratorRight)) {
        MessageBeep(MB_OK);
        return false;
    }
    if (AfxMessageBox(IDS_GROUPS_PURGE, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CWaitCursor wait;
    const int rc = DrawDef::Purge(*connection);
    if (rc != 0)
        AfxMessageBoxFormat(IDS_GROUPS_DELETE_FAILED, MB_OK | MB_ICONEXCLAMATION, 0, CString("*"), rc,
                            CString(SqlErrorText(rc)));
    // Done after a failure as well, so that the trees show what the table really holds. The null
    // sender includes this view.
    if (CRptDoc* document = report())
        document->UpdateAllViews(nullptr, reporthint::kRebuildTrees);
    return rc == 0;
}

BOOL CGrpVw::PreTranslateMessage(MSG* pMsg)
{
    // During label editing the keys belong to the edit box: Delete must remove a character there,
    // not the definition. Keys meant for other windows are passed on too.
    if (m_labelEditing || pMsg->message != WM_KEYDOWN || m_tree.m_hWnd == nullptr ||
        (pMsg->hwnd != m_tree.m_hWnd && pMsg->hwnd != m_hWnd))
        return CRptVw::PreTranslateMessage(pMsg);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (UINT(pMsg->wParam)) {
    case VK_TAB:
        if (CRptDoc* document = report())
            document->UpdateAllViews(this, reporthint::kPassFocus);
        return TRUE;
    case VK_RETURN:
        if (!AddSelectedAsGroup())
            MessageBeep(MB_OK);
        return TRUE;
    case VK_DELETE:
        DeleteDefinition(true);
        return TRUE;
    case 'M':
    case VK_SUBTRACT:
        // Purging needs both Ctrl and Shift. Otherwise the key goes on to the base, so a plain M
        // or the keypad's minus keeps its usual effect in the tree.
        if (!shift || !ctrl)
            break;
        PurgeStoredDefinitions();
        return TRUE;
    case VK_F1 + 1: // F2
        BeginRename();
        return TRUE;
    case VK_F1 + 2: // F3
        ShowFindDialog();
        return TRUE;
    default:
        break;
    }
    return CRptVw::PreTranslateMessage(pMsg);
}

void CGrpVw::OnDoubleClick(NMHDR*, LRESULT* pResult)
{
    // A kind's node opens and closes as usual; a stored definition goes onto the page.
    *pResult = AddSelectedAsGroup() ? 1 : 0;
}

// The menu's commands work on the selection, so the item under the pointer is selected first. A
// click beside the items leaves the selection alone, and the zero result lets the default handling
// continue.
void CGrpVw::OnRightClick(NMHDR*, LRESULT* pResult)
{
    CPoint point;
    GetCursorPos(&point);
    m_tree.ScreenToClient(&point);
    if (const HTREEITEM item = m_tree.HitTest(point))
        m_tree.SelectItem(item);
    *pResult = 0;
}

void CGrpVw::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    // Takes the dragged item rather than the selection, and asks only for a definition, not for a
    // stored one.
    const DrawDef* definition = grpVwDefinition(m_tree, info->itemNew.hItem);
    const ProjectContext* context = ProjectContext::Current();
    if (definition == nullptr || context == nullptr || m_labelEditing)
        return;
    // A group of the definition, as a copy: the stored definition stays where it is whatever the
    // target answers; it is deleted only by the delete command.
    const QByteArray bytes = GroupClipboard::Pack({definition->BuildGroup()}, context->ProjectName());
    COleDataSource source;
    source.CacheGlobalData(RegisterClipboardFormat(kGroupListFormat),
                           GlobalFromBytes(bytes.constData(), size_t(bytes.size())));
    // Returns only when the drag has ended, so `source` can live on the stack.
    source.DoDragDrop(DROPEFFECT_COPY);
}

// A nonzero result forbids the editing. The flag is set only when editing really begins, since
// OnEndLabelEdit is what clears it.
void CGrpVw::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* info = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    const bool allowed = StoredDefinition(info->item.hItem) != nullptr && MayChangeDefinitions();
    m_labelEditing = allowed;
    *pResult = allowed ? 0 : 1;
}

// A null text means that the editing was cancelled. The result is 0 in each case, so the control
// does not take over the typed text by itself: after a refused rename the old label stays.
void CGrpVw::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* info = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    m_labelEditing = false;
    // The rename sets the label itself once the database has the new name.
    if (info->item.pszText != nullptr)
        RenameDefinition(info->item.hItem, CString(info->item.pszText));
    *pResult = 0;
}

void CGrpVw::OnContextMenu(CWnd*, CPoint point)
{
    const CRptDoc* document = report();
    if (document == nullptr || document->IsBusy() || m_labelEditing)
        return;
    // The menu was opened from the keyboard and has no pointer position; it appears 5 pixels
    // inside the view's corner.
    if (point == CPoint(-1, -1)) {
        point = CPoint(5, 5);
        ClientToScreen(&point);
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_REPORT_POPUPS))
        return;
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CGrpVw::OnPaste()
{
    CRptDoc* document = report();
    std::vector<RptGrp> groups;
    if (document == nullptr || !MayChangeDefinitions() || !ReadClipboard(groups))
        return;
    // A pasted group is stored under the name of its kind, made unique.
    std::vector<DrawDef> definitions;
    // Each group is matched to a host kind by its type, and a group that no kind matches is
    // dropped without a message.
    for (const RptGrp& group : groups) {
        for (const DrawDef& kind : PgFactory::HostDefs()) {
            if (kind.Type() == group.type)
                definitions.push_back(DrawDef::FromGroup(kind.name, group));
        }
    }
    StoreDefinitions(std::move(definitions));
}

void CGrpVw::OnUpdatePaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanPaste());
}

void CGrpVw::OnDelete()
{
    DeleteDefinition(true);
}

// Offers the command under the same right and selection as DeleteDefinition demands. That method
// checks again, because the Delete key reaches it without this state.
void CGrpVw::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_labelEditing && MayChangeDefinitions() && StoredDefinition(m_tree.GetSelectedItem()) != nullptr);
}

void CGrpVw::OnRename()
{
    BeginRename();
}

// Renaming has the same conditions as deleting: a stored definition, the right, and no label being
// edited.
void CGrpVw::OnUpdateRename(CCmdUI* pCmdUI)
{
    OnUpdateDelete(pCmdUI);
}

void CGrpVw::OnAdd()
{
    if (!AddSelectedAsGroup())
        MessageBeep(MB_OK);
}

void CGrpVw::OnUpdateAdd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_labelEditing && HasEditRight() && StoredDefinition(m_tree.GetSelectedItem()) != nullptr);
}

// Applies one TVE_ code to every item of the walk; items without children are not affected.
void CGrpVw::ExpandAll(UINT code)
{
    CWaitCursor wait;
    for (HTREEITEM item = PgFactory::FindNextItem(m_tree, nullptr); item != nullptr;
         item = PgFactory::FindNextItem(m_tree, item))
        m_tree.Expand(item, code);
}

void CGrpVw::OnExpandAll()
{
    ExpandAll(TVE_EXPAND);
}

void CGrpVw::OnCollapseAll()
{
    ExpandAll(TVE_COLLAPSE);
}

// The null sender makes this view rebuild too, through OnUpdate, together with the other views
// that show trees.
void CGrpVw::OnRebuild()
{
    if (CRptDoc* document = report())
        document->UpdateAllViews(nullptr, reporthint::kRebuildTrees);
}

// The dialog is modeless and made once; later calls show the same one again. It searches m_tree
// through a pointer, which is why OnDestroy ends it.
void CGrpVw::ShowFindDialog()
{
    const CRptDoc* document = report();
    if (m_labelEditing || m_tree.m_hWnd == nullptr || (document != nullptr && document->IsBusy())) {
        MessageBeep(MB_OK);
        return;
    }
    if (!m_findDialog) {
        auto dialog = std::make_unique<SearchDlg>(&m_tree);
        if (!dialog->Create(IDD_GROUP_FIND))
            return;
        // Kept only after Create succeeded: a failed dialog is discarded, and the next call tries
        // anew.
        m_findDialog = std::move(dialog);
    }
    m_findDialog->ShowWindow(SW_SHOW);
    m_findDialog->SetForegroundWindow();
}

void CGrpVw::OnFind()
{
    ShowFindDialog();
}

// Shared by the commands that act on the tree as a whole, so neither a selection nor a right is
// asked for.
void CGrpVw::OnUpdateTreeCommand(CCmdUI* pCmdUI)
{
    const CRptDoc* document = report();
    pCmdUI->Enable(document != nullptr && !document->IsBusy() && !m_labelEditing);
}
