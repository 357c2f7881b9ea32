/*
 * Lists the stored view filters of the tables and lets the person open or delete them. Deleting
 * goes row by row through DeleteSelectedObjects, which checks the owner, removes the stored filter
 * in the row's project or at the family level, and then gives the other views and this one the
 * same hint. The owner check serves both the command's state and the removal itself, so an enabled
 * command can still meet rows it refuses. Opening hands the first selected row to the base class's
 * editor window.
 */
#include "ProjectViewfilterTableView.h"

#include "OwnTabState.h"
#include "TableRights.h"

#include <base/data/ProjectContext.h>
#include <dialogs/ViewFilterHints.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/project_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

IMPLEMENT_DYNCREATE(ProjectViewfilterTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectViewfilterTableView, ProjectBaseTableView)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectViewfilterTableView::OnDeleteFilters)
ON_UPDATE_COMMAND_UI(ID_PROJECT_DELETE, &ProjectViewfilterTableView::OnUpdateDelete)
ON_UPDATE_COMMAND_UI(ID_VIEW_VIEW_FILTERS, &ProjectViewfilterTableView::OnUpdateOwnTab)
ON_UPDATE_COMMAND_UI(ID_OPEN_SELECTED_OBJECT, &ProjectViewfilterTableView::OnUpdateOpen)
END_MESSAGE_MAP()

namespace {

constexpr int kViewFilterTable = 19;
constexpr int kViewFilterCopyKind = 10;
// The filter's name, table type and owner.
constexpr int kFilterNameField = 30312;
constexpr int kFilterTypeField = 30313;
constexpr int kFilterOwnerField = 30314;
// The right to delete anyone's filters.
constexpr int kAnyFilterRight = 0;

// The tables whose filters the type column names.
const std::vector<NamedValueColumn::Name> kViewTypeTexts{
    {2, IDS_TAB_CHANNELS},
    {3, IDS_TAB_METHODS},
    {5, IDS_TAB_RESULTS},
    {7, IDS_TAB_CURVES},
    {11, IDS_TAB_INJECTIONS},
    {12, IDS_TAB_SAMPLE_SETS},
    {13, IDS_TAB_RESULT_SETS},
    {19, IDS_TAB_VIEW_FILTERS},
    {20, IDS_TAB_PEAKS},
    {21, IDS_TAB_CUSTOM_FIELDS},
    {22, IDS_TAB_AUDIT_TRAIL},
    {34, IDS_TAB_SIGN_OFFS},
    {37, IDS_TAB_VALIDATION_RESULTS},
    {38, IDS_TAB_VALIDATION_STUDIES},
    {75, IDS_TAB_FRACTIONS},
};

} // namespace

ProjectViewfilterTableView::ProjectViewfilterTableView()
    : ProjectBaseTableView(kViewFilterTable, kViewFilterCopyKind),
      m_typeNames(kFilterTypeField, kViewTypeTexts)
{
}

void ProjectViewfilterTableView::OnInitialUpdate()
{
    m_typeNames.Install(*this);
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
}

bool ProjectViewfilterTableView::mayDeleteFilterOf(const CString& owner) const
{
    const ProjectContext* context = ProjectContext::Current();
    // Owners are compared without regard to case. With no current project context only a holder of
    // right 0 passes.
    return TableUserMay(kAnyFilterRight) || (context && owner.CompareNoCase(context->UserName()) == 0);
}

int ProjectViewfilterTableView::DeleteState()
{
    const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
    if (document == nullptr || document->dataSelectionMode != 0)
        return CommandStates::Hidden;
    // One deletable row is enough to enable the command for the whole selection;
    // DeleteSelectedObjects turns the other rows down one at a time. A row whose owner cannot be
    // read does not count.
    for (int row : Table().GetSelectedRows()) {
        CString owner;
        if (readField(Table().GetRow(row), kFilterOwnerField, owner) && mayDeleteFilterOf(owner))
            return CommandStates::Enabled;
    }
    // Reached when no selected row qualified, also with nothing selected; a holder of the right
    // still gets Enabled here, which is why OnUpdateDelete asks for selected rows as well.
    return TableUserMay(kAnyFilterRight) ? CommandStates::Enabled : CommandStates::Hidden;
}

void ProjectViewfilterTableView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(DeleteState() == CommandStates::Enabled && HasSelectedRows(-1));
}

int ProjectViewfilterTableView::DeleteSelectedObjects(const void* row, int)
{
    CString owner;
    CString name;
    int type = 0;
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document == nullptr || !readField(row, kFilterOwnerField, owner) || !GetRowInteger(row, type) ||
        !GetRowName(row, name))
        return kNotDeleted;
    m_lastFilterType = type;
    m_lastFilterName = name;
    if (!mayDeleteFilterOf(owner)) {
        AfxMessageBox(Resources::format(IDS_VIEW_FILTER_NOT_OWNED, name, owner), MB_OK);
        return kNotDeleted;
    }
    CString project;
    GetRowProjectName(row, project);
    int rc = 0;
    if (project.IsEmpty()) {
        // A row of the family's own filters.
        rc = ViewFilter::Remove(type, name, "CORLINTH");
        project = "CORLINTH";
    } else {
        // Remove is called without a schema here, so it has to run between the switch and the
        // return. The return comes before rc is tested, so a failed removal also leaves the row's
        // project.
        document->SwitchToProject(project, 1);
        rc = ViewFilter::Remove(type, name);
        document->GoBackToCorlinth(1);
    }
    if (rc != 0)
        return kNotDeleted;
    // The project goes along so that tables at the family level can match their own name for the
    // filter: project P1 and name Late become \P1\Late there, while CORLINTH leaves plain Late.
    const ViewFilterChange change{type, name, project};
    document->UpdateAllViews(this, projecthint::kViewFiltersChanged, change);
    // UpdateAllViews passes over the view given as sender, so this table hands itself the same
    // change.
    CHintPayload<ViewFilterChange> own(change);
    OnUpdate(this, projecthint::kViewFiltersChanged.code, &own);
    RemoveDeletedRow(row);
    RequeryWhenShown();
    return kDeleted;
}

void ProjectViewfilterTableView::OnDeleteFilters()
{
    // Filters of other owners stay: the person is told that not all went.
    deleteAfterWarning([] { return true; });
}

void ProjectViewfilterTableView::GetLastFilter(int& type, CString& name) const
{
    type = m_lastFilterType;
    name = m_lastFilterName;
}

void ProjectViewfilterTableView::DoubleClick(int, int)
{
    OpenSelectedObject(0, 0, 0);
}

void ProjectViewfilterTableView::OpenSelectedObject(int, int, int)
{
    const std::vector<int> rows = Table().GetSelectedRows();
    const void* row = rows.empty() ? nullptr : Table().GetRow(rows.front());
    CString name;
    CString owner;
    CString project;
    int type = 0;
    if (row == nullptr || !GetRowName(row, name) || !GetRowInteger(row, type))
        return;
    // The owner is optional: if it cannot be read it stays empty and the request still goes out.
    readField(row, kFilterOwnerField, owner);
    GetRowProjectName(row, project);
    // The type is that of the filter's table. For type 5, which differs from this table's 19,
    // OpenViewFilterEditor has no filter of its own to fall back on and opens nothing if the
    // stored one cannot be fetched.
    OpenViewFilterEditor(type, name, owner, project.IsEmpty() ? CString("CORLINTH") : project);
}

void ProjectViewfilterTableView::OnUpdateOpen(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelectedRows(-1) || !RouteToActiveFrame(0));
}

int ProjectViewfilterTableView::PopupSelectionAction(int action)
{
    // View filters only go to the client as copied text.
    return action == 1 ? action : 0;
}

int ProjectViewfilterTableView::PopupItemState(UINT command, int state)
{
    if (command == ID_OPEN_SELECTED_OBJECT)
        return HasSelectedRows(1) ? CommandStates::Enabled : CommandStates::Disabled;
    return state;
}

void ProjectViewfilterTableView::OnUpdateOwnTab(CCmdUI* pCmdUI)
{
    UpdateOwnTab(*pCmdUI, GetDocument(), true);
}
