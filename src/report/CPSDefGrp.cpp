/*
 * Shows the stored group definitions of two scopes, shared and project, in two trees and moves or
 * deletes them between and within the two databases. Buttons and double clicks lead to
 * MoveSelected or DeleteSelected, which check the selection and the user's right, change the
 * database first and the trees only after that succeeded. Each tree item's data points to a
 * DrawDef that must be freed together with the item. UpdateEnabling follows the selection in both
 * trees, and m_changed records that something was moved or deleted.
 */
#include "CPSDefGrp.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <base/ui/MImageList.h>
#include <framework/ui/clipboard/COleDropTarget.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>
#include <views/report/DrawDef.h>
#include <utility>
#include <views/report/PgFactory.h>

IMPLEMENT_DYNAMIC(CPSDefGrp, MPropertyPage)

BEGIN_MESSAGE_MAP(CPSDefGrp, MPropertyPage)
ON_WM_DESTROY()
ON_NOTIFY(TVN_SELCHANGED, IDC_DEFGRP_SHARED_TREE, &CPSDefGrp::OnSelChanged)
ON_NOTIFY(TVN_SELCHANGED, IDC_DEFGRP_PROJECT_TREE, &CPSDefGrp::OnSelChanged)
ON_NOTIFY(NM_DBLCLK, IDC_DEFGRP_SHARED_TREE, &CPSDefGrp::OnSharedDoubleClick)
ON_NOTIFY(NM_DBLCLK, IDC_DEFGRP_PROJECT_TREE, &CPSDefGrp::OnProjectDoubleClick)
ON_NOTIFY(TVN_BEGINDRAG, IDC_DEFGRP_SHARED_TREE, &CPSDefGrp::OnSharedBeginDrag)
ON_NOTIFY(TVN_BEGINRDRAG, IDC_DEFGRP_SHARED_TREE, &CPSDefGrp::OnSharedBeginDrag)
ON_NOTIFY(TVN_BEGINDRAG, IDC_DEFGRP_PROJECT_TREE, &CPSDefGrp::OnProjectBeginDrag)
ON_NOTIFY(TVN_BEGINRDRAG, IDC_DEFGRP_PROJECT_TREE, &CPSDefGrp::OnProjectBeginDrag)
ON_BN_CLICKED(IDC_DEFGRP_TO_PROJECT, [](CPSDefGrp* page) { page->MoveSelected(CPSDefGrp::kShared); })
ON_BN_CLICKED(IDC_DEFGRP_TO_SHARED, [](CPSDefGrp* page) { page->MoveSelected(CPSDefGrp::kProject); })
ON_BN_CLICKED(IDC_DEFGRP_DELETE_SHARED, [](CPSDefGrp* page) { page->DeleteSelected(CPSDefGrp::kShared); })
ON_BN_CLICKED(IDC_DEFGRP_DELETE_PROJECT, [](CPSDefGrp* page) { page->DeleteSelected(CPSDefGrp::kProject); })
END_MESSAGE_MAP()

namespace {

// Moving or deleting a stored definition is the right to change report methods.
constexpr int kDefGrpChangeRight = 41;

// Null when no project is open; callers must also expect a null connection from the context
// itself.
SqlConnection* defGrpConnection(int scope)
{
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr)
        return nullptr;
    return scope == CPSDefGrp::kShared ? context->Shared() : context->Connection();
}

CString defGrpProjectName()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->ProjectName() : CString();
}

// Without a project nobody may change anything. The operations ask this again themselves, because
// a double click reaches them without passing a disabled button.
bool defGrpMayChange()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(kDefGrpChangeRight);
}

int defGrpOther(int scope)
{
    return scope == CPSDefGrp::kShared ? CPSDefGrp::kProject : CPSDefGrp::kShared;
}

} // namespace

CPSDefGrp::CPSDefGrp() : MPropertyPage(IDD_DEFAULTS_GROUPS) {}


CPSDefGrp::~CPSDefGrp() = default;

BOOL CPSDefGrp::OnInitDialog()
{
    MPropertyPage::OnInitDialog();
    CWaitCursor wait;
    // Both trees are attached before either is filled, because a selection change during filling
    // runs UpdateEnabling, which looks at both.
    kw::ui::SubclassDlgItem(m_shared, IDC_DEFGRP_SHARED_TREE, *this);
    kw::ui::SubclassDlgItem(m_project, IDC_DEFGRP_PROJECT_TREE, *this);
    for (int scope : {kShared, kProject}) {
        Tree(scope).SetImageList(MImageList::GetList(MImageList::Tree), TVSIL_NORMAL);
        Fill(scope);
    }
    RegisterDropTargets();
    UpdateEnabling();
    return TRUE;
}

void CPSDefGrp::Fill(int scope)
{
    std::vector<DrawDef> stored;
    // A missing connection or a failed load drops whatever was read, so the tree shows no stored
    // definitions instead of a partial set.
    if (SqlConnection* connection = defGrpConnection(scope); connection == nullptr ||
                                                              DrawDef::LoadAll(*connection, stored) != 0)
        stored.clear();
    PgFactory::PopulateDefTree(Tree(scope), stored);
}

void CPSDefGrp::OnDestroy()
{
    // The trees are emptied while their windows still exist, since the definitions are reached
    // only through the item data.
    PgFactory::ClearDefTree(m_shared);
    PgFactory::ClearDefTree(m_project);
    MPropertyPage::OnDestroy();
}

// Gives null for an item without a definition and for one that is not stored, so only stored
// definitions can be moved or deleted. The pointer still belongs to the tree item and is valid
// only until DeleteItem frees it.
DrawDef* CPSDefGrp::Selected(int scope)
{
    CTreeCtrl& tree = Tree(scope);
    // UpdateEnabling can ask before the tree window is attached or after it is gone.
    if (tree.m_hWnd == nullptr)
        return nullptr;
    const HTREEITEM item = tree.GetSelectedItem();
    auto* definition = item != nullptr ? reinterpret_cast<DrawDef*>(tree.GetItemData(item)) : nullptr;
    return definition != nullptr && definition->IsStored() ? definition : nullptr;
}

HTREEITEM CPSDefGrp::FindName(int scope, const CString& name)
{
    CTreeCtrl& tree = Tree(scope);
    for (HTREEITEM item = PgFactory::FindNextItem(tree, nullptr); item != nullptr;
         item = PgFactory::FindNextItem(tree, item)) {
        const auto* definition = reinterpret_cast<const DrawDef*>(tree.GetItemData(item));
        // Case is ignored, so "Blend" and "BLEND" count as the same name; definitions that are not
        // stored do not block a name.
        if (definition != nullptr && definition->IsStored() && definition->name.CompareNoCase(name) == 0)
            return item;
    }
    return nullptr;
}

void CPSDefGrp::UpdateEnabling()
{
    const bool mayChange = defGrpMayChange();
    const bool shared = mayChange && Selected(kShared) != nullptr;
    const bool project = mayChange && Selected(kProject) != nullptr;
    // Each selection governs two buttons. With the right to change and a stored definition
    // selected only in the shared tree, "to project" and "delete shared" are enabled and the other
    // two disabled.
    for (const auto& [id, enable] : {std::pair{UINT(IDC_DEFGRP_TO_PROJECT), shared},
                                     std::pair{UINT(IDC_DEFGRP_DELETE_SHARED), shared},
                                     std::pair{UINT(IDC_DEFGRP_TO_SHARED), project},
                                     std::pair{UINT(IDC_DEFGRP_DELETE_PROJECT), project}}) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable);
    }
}

bool CPSDefGrp::MoveSelected(int from)
{
    const int to = defGrpOther(from);
    DrawDef* definition = Selected(from);
    if (definition == nullptr || !defGrpMayChange()) {
        MessageBeep(MB_OK);
        return false;
    }
    // The clash is checked before anything is written, so a refused move leaves both databases and
    // trees as they were.
    if (FindName(to, definition->name) != nullptr) {
        if (to == kProject)
            AfxMessageBoxFormat(IDS_DEFGRP_PROJECT_HAS_NAME, MB_OK | MB_ICONERROR, 0, defGrpProjectName(),
                                definition->name);
        else
            AfxMessageBoxFormat(IDS_DEFGRP_SHARED_HAS_NAME, MB_OK | MB_ICONERROR, 0, definition->name);
        return false;
    }
    if (!Transfer(to, *definition))
        return false;
    // Transfer selects only in the target tree, so the selected item here is still the one moved.
    // This call frees the definition, which must not be used afterwards.
    DeleteItem(from, Tree(from).GetSelectedItem());
    UpdateEnabling();
    return true;
}

// Moves the record between the databases and adds it to the target tree. The item in the source
// tree is left to the caller, as MoveSelected does with DeleteItem.
bool CPSDefGrp::Transfer(int to, const DrawDef& definition)
{
    const int from = defGrpOther(to);
    SqlConnection* source = defGrpConnection(from);
    SqlConnection* target = defGrpConnection(to);
    if (source == nullptr || target == nullptr || !defGrpMayChange()) {
        MessageBeep(MB_OK);
        return false;
    }
    // A separate object is stored, built from the name and group, so the source item's definition
    // stays untouched if a later step fails.
    DrawDef moved(definition.name, definition.group);
    // Storing comes before removing: if it fails, the source record is still there. The reverse
    // order could lose the definition.
    if (const int rc = moved.Store(*target); rc != 0) {
        AfxMessageBoxFormat(IDS_GROUPS_STORE_FAILED, MB_OK | MB_ICONEXCLAMATION, 0, moved.name, rc,
                            CString(SqlErrorText(rc)));
        return false;
    }
    // The two scopes are two sessions: when the old record cannot go, the new one goes again, so that
    // the definition is never left in both.
    if (const int rc = DrawDef::Remove(*source, definition.name); rc != 0) {
        DrawDef::Remove(*target, moved.name);
        AfxMessageBoxFormat(IDS_GROUPS_DELETE_FAILED, MB_OK | MB_ICONEXCLAMATION, 0, definition.name, rc,
                            CString(SqlErrorText(rc)));
        return false;
    }
    // The tree is changed only once both database steps have succeeded.
    if (const HTREEITEM item = PgFactory::InsertStoredDef(Tree(to), moved)) {
        Tree(to).EnsureVisible(item);
        Tree(to).SelectItem(item);
    }
    m_changed = true;
    return true;
}

void CPSDefGrp::DeleteItem(int scope, HTREEITEM item)
{
    CTreeCtrl& tree = Tree(scope);
    if (item == nullptr)
        return;
    // The order matters: deleting the selected item makes the tree select another and send
    // TVN_SELCHANGED, whose handler reads item data through Selected. With the data set to 0
    // first, it cannot reach the freed object.
    delete reinterpret_cast<DrawDef*>(tree.GetItemData(item));
    tree.SetItemData(item, 0);
    tree.DeleteItem(item);
}

bool CPSDefGrp::DeleteSelected(int scope)
{
    DrawDef* definition = Selected(scope);
    SqlConnection* connection = defGrpConnection(scope);
    if (definition == nullptr || connection == nullptr || !defGrpMayChange()) {
        MessageBeep(MB_OK);
        return false;
    }
    // The name is not enough to tell the scopes apart, so each has its own question, and the
    // project's also names the project.
    const int answer = scope == kShared ? AfxMessageBoxFormat(IDS_DEFGRP_DELETE_SHARED, MB_YESNO | MB_ICONQUESTION, 0,
                                                              definition->name)
                                        : AfxMessageBoxFormat(IDS_DEFGRP_DELETE_PROJECT, MB_YESNO | MB_ICONQUESTION,
                                                              0, definition->name, defGrpProjectName());
    if (answer != IDYES)
        return false;
    // The record goes before the item, so a failed removal leaves the definition visible. The
    // message still needs its name, another reason to free it only afterwards.
    if (const int rc = DrawDef::Remove(*connection, definition->name); rc != 0) {
        AfxMessageBoxFormat(IDS_GROUPS_DELETE_FAILED, MB_OK | MB_ICONEXCLAMATION, 0, definition->name, rc,
                            CString(SqlErrorText(rc)));
        return false;
    }
    DeleteItem(scope, Tree(scope).GetSelectedItem());
    m_changed = true;
    UpdateEnabling();
    return true;
}

void CPSDefGrp::OnSelChanged(NMHDR*, LRESULT* result)
{
    UpdateEnabling();
    *result = 0;
}

// A nonzero result stops the tree's own double click handling, which would expand or collapse the
// item. When nothing was moved, as on an item without a stored definition, 0 lets that happen.
void CPSDefGrp::OnSharedDoubleClick(NMHDR*, LRESULT* result)
{
    *result = MoveSelected(kShared) ? 1 : 0;
}

// Works the same way in the other direction, from project to shared.
void CPSDefGrp::OnProjectDoubleClick(NMHDR*, LRESULT* result)
{
    *result = MoveSelected(kProject) ? 1 : 0;
}
