/*
 * Keeps the project tree and the document's focus in step, in both directions. A choice in the
 * tree runs through selectionChanged to FocusProjectNode or ShowTypeForFocusedProject, which
 * inform the other views by hints; a change made elsewhere arrives in OnUpdate, which rebuilds the
 * nodes or moves the selection. The shared state is the document's MultiProjectContext, whose
 * `familyItem` and `focusedItem` hold tree handles as integers. These die with the nodes, so
 * rebuild has to set them anew. `m_filling` is raised around selections made by code, so that
 * OnSelChanged does not take them for a person's choice.
 */
#include "MObjectTreeView.h"

#include "ProjectDoc.h"
#include "ProjectHints.h"
#include "ProjectOptions.h"

#include <base/data/Environment.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/ui/MImageList.h>
#include <dialogs/ViewFilterEditor.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/Resources.h>
#include <resources/project_ids.h>
#include <resources/projecttree_ids.h>

IMPLEMENT_DYNCREATE(MObjectTreeView, CTreeView)

BEGIN_MESSAGE_MAP(MObjectTreeView, CTreeView)
ON_NOTIFY(TVN_SELCHANGED, CTreeView::kTreeId, &MObjectTreeView::OnSelChanged)
ON_NOTIFY(NM_DBLCLK, CTreeView::kTreeId, &MObjectTreeView::OnDoubleClick)
ON_NOTIFY(NM_RCLICK, CTreeView::kTreeId, &MObjectTreeView::OnRightClick)
ON_COMMAND(ID_TREE_REMOVE_PROJECT, &MObjectTreeView::OnRemoveProject)
ON_UPDATE_COMMAND_UI(ID_TREE_REMOVE_PROJECT, &MObjectTreeView::OnUpdateRemoveProject)
ON_COMMAND(ID_TREE_REMOVE_ALL_PROJECTS, &MObjectTreeView::OnRemoveAllProjects)
ON_UPDATE_COMMAND_UI(ID_TREE_REMOVE_ALL_PROJECTS, &MObjectTreeView::OnUpdateRemoveAllProjects)
ON_COMMAND(ID_TREE_EDIT_PROJECT, &MObjectTreeView::OnEditProject)
ON_UPDATE_COMMAND_UI(ID_TREE_EDIT_PROJECT, &MObjectTreeView::OnUpdateEditProject)
END_MESSAGE_MAP()

namespace {

// `viewType` becomes the node's item data and is later compared with the document's
// `currentViewType`; `image` serves both the normal and the selected state.
struct TypeNode
{
    UINT text;
    int viewType;
    int image;
};

// The tables in the order the tree lists them; the curves node stands for every curve kind.
constexpr TypeNode kTypeNodes[] = {
    {IDS_TAB_SAMPLE_SETS, 12, 15}, {IDS_TAB_INJECTIONS, 11, 65},   {IDS_TAB_CHANNELS, 2, 1},
    {IDS_TAB_METHODS, 3, 67},      {IDS_TAB_RESULT_SETS, 13, 64},  {IDS_TAB_RESULTS, 5, 63},
    {IDS_TAB_PEAKS, 20, 57},       {IDS_TAB_FRACTIONS, 75, 139},   {IDS_TAB_SIGN_OFFS, 34, 87},
    {IDS_TAB_CURVES, 7, 3},        {IDS_TAB_VIEW_FILTERS, 19, 66}, {IDS_TAB_CUSTOM_FIELDS, 21, 46},
    {IDS_TAB_AUDIT_TRAIL, 22, 92},
};
// Must equal the audit trail's entry in kTypeNodes, since insertTypeNodes leaves the node out by
// this value.
constexpr int kAuditTrailType = 22;
constexpr int kProjectImage = 96;
constexpr int kTreeLCCurves = 7;
constexpr int kTreeMWDCurves = 9;
constexpr int kTreeLSCalibrations = 33;

// The match works one way only. Choosing 7 while 9 is shown counts as the same table, because the
// single curves node stands for both; asking for 9 while 7 is shown is a real switch.
bool sameTable(int chosen, int current)
{
    return chosen == current || (chosen == kTreeLCCurves && current == kTreeMWDCurves);
}

void insertTypeNodes(CTreeCtrl& tree, HTREEITEM parent, bool withAuditTrail)
{
    for (const TypeNode& node : kTypeNodes) {
        if (node.viewType == kAuditTrailType && !withAuditTrail)
            continue;
        const HTREEITEM item =
            tree.InsertItem(Resources::string(kw::res::StringId(node.text)), node.image, node.image, parent);
        // The selection code reads this back as a view type, so no type may use 50 or 100, which
        // mark project and family nodes.
        tree.SetItemData(item, DWORD_PTR(node.viewType));
    }
}

HTREEITEM insertBoldNode(CTreeCtrl& tree, const CString& text, DWORD_PTR data, HTREEITEM parent)
{
    const HTREEITEM item = tree.InsertItem(text, kProjectImage, kProjectImage, parent);
    tree.SetItemData(item, data);
    // The second argument is the mask: only the bold bit is touched.
    tree.SetItemState(item, TVIS_BOLD, TVIS_BOLD);
    return item;
}

HTREEITEM toItem(std::uintptr_t handle)
{
    return reinterpret_cast<HTREEITEM>(handle);
}

// The view-filter editor shows the filters of the projects the window shows: it is told they changed
// and the document forgets it.
void tellViewFilterEditor(ProjectDoc& document)
{
    if (ViewFilterEditor* editor = document.OpenViewFilterEditor())
        editor->DoUpdate(nullptr, projecthint::kFilterEditorProjects.code, nullptr);
    document.viewFilterEditor = nullptr;
}

} // namespace

// Null when there is no document or it is of another class, which is why the callers test the
// result.
ProjectDoc* MObjectTreeView::projectDocument() const
{
    return dynamic_cast<ProjectDoc*>(GetDocument());
}

void MObjectTreeView::OnInitialUpdate()
{
    CTreeView::OnInitialUpdate();
    GetTreeCtrl().ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    // The image numbers of the nodes are indexes into this list.
    GetTreeCtrl().SetImageList(MImageList::GetList(MImageList::Tree), TVSIL_NORMAL);
}

void MObjectTreeView::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || document->IsMultiProject() != 1)
        return;
    if (lHint == projecthint::kProjectSetChanged.code)
        rebuild(*document);
    else if (const auto* type = projecthint::kSelectTreeNode.Read(lHint, pHint))
        selectType(*document, type->value);
}

void MObjectTreeView::rebuild(ProjectDoc& document)
{
    CTreeCtrl& tree = GetTreeCtrl();
    MultiProjectContext& multi = document.GetMultiProjectContext();
    // Deleting nodes and selecting the root below send selection changes, which would otherwise
    // reach selectionChanged while the tree is half built.
    m_filling = true;
    // The old handle may be used only up to DeleteAllItems; after that it is zeroed, as its node
    // is gone.
    if (multi.familyItem != 0)
        tree.Expand(toItem(multi.familyItem), TVE_COLLAPSE);
    tree.DeleteAllItems();
    multi.familyItem = 0;

    const ProjectContext* current = ProjectContext::Current();
    const CString user = current != nullptr ? current->UserName() : CString();
    // One shown project with the validation option for this user is enough to set the flag, so the
    // search stops at the first.
    document.validationTabs = 0;
    for (const CString& project : multi.shownProjects)
        if (ProjectBase::HasOptionForProject(project, user, ProjectOption::Validation) == 1) {
            document.validationTabs = 1;
            break;
        }

    const CString all = Resources::string(IDS_TREE_ALL_PROJECTS);
    const HTREEITEM root = insertBoldNode(tree, all, kFamilyNode, TVI_ROOT);
    // The tables of all projects together get nodes only from two projects on; with one project
    // the root holds just that project's node.
    if (multi.shownProjects.size() > 1)
        insertTypeNodes(tree, root, true);
    // Decides only about the audit trail node under each project; the root's own tables include it
    // regardless.
    const bool family = current != nullptr && current->IsCorlinth();
    for (const CString& project : multi.shownProjects)
        insertTypeNodes(tree, insertBoldNode(tree, project, kProjectNode, root), family);
    tree.Expand(root, TVE_EXPAND);
    tree.SelectItem(root);
    multi.familyItem = std::uintptr_t(root);
    // After a rebuild the focus is back on the root, whatever was focused before, and
    // `focusedProject` holds the root's label instead of a project name.
    multi.focusedItem = multi.familyItem;
    multi.focusedProject = all;
    m_filling = false;
}

bool MObjectTreeView::FocusProjectNode(HTREEITEM item, int viewType)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || item == nullptr)
        return false;
    const CString name = GetTreeCtrl().GetItemText(item);
    // The root's label names no project, so it is exempt from the lock test. The test comes before
    // FocusProject, so a refusal leaves the document's focus where it was.
    if (name != Resources::string(IDS_TREE_ALL_PROJECTS) && Environment::IsProjectLocked(name)) {
        AfxMessageBox(Resources::format(IDS_PROJECT_LOCKED, name), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    document->FocusProject(std::uintptr_t(item), name);
    ShowTypeForFocusedProject(viewType);
    return true;
}

// Takes one of two ways. Another table is requested through `requestedView` and kShowView; the
// same table stays, and the views are only told to show it for the project now focused.
void MObjectTreeView::ShowTypeForFocusedProject(int viewType)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    MultiProjectContext& multi = document->GetMultiProjectContext();
    const int current = document->currentViewType;
    // True when the window shows several projects and the current context is missing or belongs to
    // another project, ignoring case. It reads the current context at each call, so it sees
    // changes made in between.
    const auto elsewhere = [&] {
        const ProjectContext* context = ProjectContext::Current();
        return multi.multiProject == 1 &&
               (context == nullptr || context->ProjectName().CompareNoCase(multi.focusedProject) != 0);
    };
    if (!sameTable(viewType, current)) {
        // Set before the hints go out, because kShowView carries no type itself.
        document->requestedView = viewType;
        if (elsewhere()) {
            tellViewFilterEditor(*document);
            document->UpdateAllViews(nullptr, projecthint::kRunProjectsChanged.code);
            document->EnterFocusedProject();
        }
        document->UpdateAllViews(nullptr, projecthint::kShowView.code);
        return;
    }
    // Comes before the test below, which reads the current context.
    if (ProjectContext::Current() == nullptr)
        document->GoBackToCorlinth(1);
    if (elsewhere()) {
        tellViewFilterEditor(*document);
        document->UpdateAllViews(nullptr, projecthint::kRunProjectsChanged.code);
    }
    int shown = current;
    if (current == kTreeLCCurves || current == kTreeMWDCurves || current == kTreeLSCalibrations) {
        document->EnterFocusedProject();
        const CString& project = multi.focusedProject;
        // A project with options 3 and 4, or with 11, keeps the curve kind shown. One with only 3
        // falls back, so a current type of 9 or 33 becomes 7.
        const bool mwd =
            (ProjectBase::ProjectHasOption(project, 3) && ProjectBase::ProjectHasOption(project, 4)) ||
            ProjectBase::ProjectHasOption(project, 11);
        if (!mwd)
            shown = kTreeLCCurves;
        document->currentViewType = shown;
        // Passing `this` as the sender leaves the tree out of the broadcast.
        document->UpdateAllViews(this, projecthint::kCurveKind.code);
    }
    document->UpdateAllViews(nullptr, projecthint::kShowType, shown);
}

void MObjectTreeView::OnSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    ProjectDoc* document = projectDocument();
    if (!m_filling && document != nullptr && document->IsMultiProject() == 1)
        selectionChanged(*document);
}

void MObjectTreeView::OnDoubleClick(NMHDR*, LRESULT* pResult)
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM selected = tree.GetSelectedItem();
    ProjectDoc* document = projectDocument();
    if (selected == nullptr || document == nullptr || document->IsMultiProject() != 1)
        return;
    // Toggled here, so the tree does not toggle it back.
    *pResult = 1;
    tree.Expand(selected, TVE_TOGGLE);
    // Called directly, because a double-click on a node that is already selected brings no
    // TVN_SELCHANGED.
    selectionChanged(*document);
}

// Decides by the kind of node and by whether its project has the focus. With project A focused, a
// table under B moves focus and table together, while a table under A only switches the table, and
// only if it differs from the current one.
void MObjectTreeView::selectionChanged(ProjectDoc& document)
{
    const CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM selected = tree.GetSelectedItem();
    if (selected == nullptr)
        return;
    const MultiProjectContext& multi = document.GetMultiProjectContext();
    const HTREEITEM root = toItem(multi.familyItem);
    const HTREEITEM focused = toItem(multi.focusedItem);
    const int current = document.currentViewType;
    const auto data = tree.GetItemData(selected);
    if (selected == root) {
        if (selected != focused)
            FocusProjectNode(selected, current);
        return;
    }
    if (data == kProjectNode) {
        // Choosing the focused project again moves no focus; the other views are just told that
        // the type was chosen again.
        if (selected == focused)
            document.UpdateAllViews(this, projecthint::kTypeChosenAgain, current);
        else
            FocusProjectNode(selected, current);
        return;
    }
    // The parent can also be the root, whose own table nodes then put the focus on all projects.
    const HTREEITEM parent = tree.GetParentItem(selected);
    if (parent != focused)
        FocusProjectNode(parent, int(data));
    else if (!sameTable(int(data), current))
        ShowTypeForFocusedProject(int(data));
}

void MObjectTreeView::selectType(ProjectDoc& document, int viewType)
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM root = toItem(document.GetMultiProjectContext().familyItem);
    const HTREEITEM selected = tree.GetSelectedItem();
    HTREEITEM under = root;
    // Finds the branch to search: a selected project itself, the parent of a selected table, or
    // the root when the root or nothing is selected.
    if (selected != nullptr && selected != root) {
        const HTREEITEM parent = tree.GetParentItem(selected);
        under = tree.GetItemData(selected) == kProjectNode ? selected : parent;
    }
    // Type 9 has no node of its own, so the curves node is looked for instead.
    const DWORD_PTR wanted = DWORD_PTR(viewType == kTreeMWDCurves ? kTreeLCCurves : viewType);
    for (HTREEITEM child = under != nullptr ? tree.GetChildItem(under) : nullptr; child != nullptr;
         child = tree.GetNextSiblingItem(child))
        if (tree.GetItemData(child) == wanted) {
            if (child != selected) {
                // Keeps this selection from coming back through OnSelChanged; the switch of table
                // is made once, below.
                m_filling = true;
                tree.SelectItem(child);
                m_filling = false;
            }
            break;
        }
    // Runs even when no node matched, so a type without a node is still shown.
    if (!sameTable(viewType, document.currentViewType))
        ShowTypeForFocusedProject(viewType);
}

CString MObjectTreeView::TargetProjectOf(HTREEITEM item) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    const ProjectDoc* document = projectDocument();
    if (item == nullptr || document == nullptr)
        return CString();
    const HTREEITEM root = toItem(const_cast<ProjectDoc*>(document)->GetMultiProjectContext().familyItem);
    const HTREEITEM project = tree.GetItemData(item) == kProjectNode ? item : tree.GetParentItem(item);
    // A table directly under the root has the root as its parent and so gives the family's
    // project, just like the root; a table under a project gives that project's label.
    if (item == root || project == root || project == nullptr)
        return CString(ProjectDoc::kFamilyProject);
    return tree.GetItemText(project);
}
