/*
 * Lists custom fields and lets a user delete them, edit one in another program, or look up their
 * audit records. DeleteState and EditCustomFieldState hold the rules for the commands, and the
 * menu updates, the popup and the key handler ask them. A deletion begins with the command or the
 * Delete key and runs through deleteSelectedRows, while DeleteSelectedObjects deals with one row:
 * it switches to the field's project, asks the right again, removes the field and switches back.
 * The document carries the shared state, namely objectsDeleted, the selected ids, the
 * data-selection mode and the busy flag.
 */
#include "ProjectCustomFieldTableView.h"

#include "HandOffBusy.h"
#include "LockSelection.h"
#include "OwnTabState.h"
#include "TableRights.h"

#include <base/data/AuditorBase.h>
#include <base/data/MsgBoard.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/ViewableFields.h>
#include <framework/ui/automation/IConfig.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Input.h>
#include <model/data/CustomFields.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/objtables_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

namespace {

constexpr int kCustomFieldTable = 21;
constexpr int kCustomFieldCopyKind = 18;
// The right to remove custom fields, and the right to edit one in the configuration manager.
constexpr int kCustomFieldRemoveRight = 65;
// Asked in two ways: EditCustomFieldState asks it through TableUserMay, while DoubleClick asks it
// for the project the field belongs to.
constexpr int kCustomFieldEditRight = 2;
constexpr int kRefusalSeverity = 3;
// The open command of the tables (the edit item), the same in every table.
constexpr int kAuditTrailTable = 22;

} // namespace

IMPLEMENT_DYNCREATE(ProjectCustomFieldTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectCustomFieldTableView, ProjectBaseTableView)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectCustomFieldTableView::DeleteSelectedFields)
ON_UPDATE_COMMAND_UI(ID_PROJECT_DELETE, &ProjectCustomFieldTableView::OnUpdateDelete)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectCustomFieldTableView::OnViewAsAuditTrail)
ON_COMMAND(ID_OPEN_SELECTED_OBJECT, &ProjectCustomFieldTableView::OnEditCommand)
ON_UPDATE_COMMAND_UI(ID_OPEN_SELECTED_OBJECT, &ProjectCustomFieldTableView::OnUpdateEdit)
ON_UPDATE_COMMAND_UI(ID_VIEW_CUSTOM_FIELDS, &ProjectCustomFieldTableView::OnUpdateOwnTab)
END_MESSAGE_MAP()

ProjectCustomFieldTableView::ProjectCustomFieldTableView()
    : ProjectBaseTableView(kCustomFieldTable, kCustomFieldCopyKind)
{
}

void ProjectCustomFieldTableView::OnInitialUpdate()
{
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
}

// At the schema level the deletion is offered even without the right, because the fields may
// belong to several projects. DeleteSelectedObjects then asks for the right in each field's own
// project before it removes anything.
bool ProjectCustomFieldTableView::mayRemoveFields() const
{
    const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
    return TableUserMay(kCustomFieldRemoveRight) || (document != nullptr && document->IsCorlinth());
}

// The row is ignored: the answer is the same for the whole table.
int ProjectCustomFieldTableView::HasRemovePrivilege(const void*)
{
    return mayRemoveFields() ? 1 : 0;
}

// A missing right, a missing document or a data-selection mode hides the command, while an empty
// selection only greys it. The -1 asks for a selection of any size, where EditCustomFieldState
// passes 1 for exactly one row.
int ProjectCustomFieldTableView::DeleteState()
{
    const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
    if (!mayRemoveFields() || document == nullptr || document->dataSelectionMode != 0)
        return CommandStates::Hidden;
    return HasSelectedRows(-1) ? CommandStates::Enabled : CommandStates::Disabled;
}

// Gives Enabled or Hidden, never Disabled. A menu item cannot be hidden through CCmdUI::Enable, so
// OnUpdateEdit turns Hidden into a greyed item.
int ProjectCustomFieldTableView::EditCustomFieldState()
{
    const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
    if (!HasSelectedRows(1) || document == nullptr)
        return CommandStates::Hidden;
    const bool may = TableUserMay(kCustomFieldEditRight) || document->IsCorlinth();
    return may && document->dataSelectionMode == 0 ? CommandStates::Enabled : CommandStates::Hidden;
}

void ProjectCustomFieldTableView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(DeleteState() == CommandStates::Enabled);
}

void ProjectCustomFieldTableView::OnUpdateEdit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(EditCustomFieldState() == CommandStates::Enabled);
}

// Any count other than zero, be it 1 or 3, gives a single message, and zero gives none. The
// callers must therefore set objectsDeleted to zero before they start deleting.
void ProjectCustomFieldTableView::tellFieldsDeleted()
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document != nullptr && document->objectsDeleted != 0)
        AfxMessageBox(IDS_CUSTOM_FIELDS_DELETED, MB_OK);
}

void ProjectCustomFieldTableView::DeleteSelectedFields()
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document == nullptr)
        return;
    // Reset before the run, so that the message at the end speaks of this run and not of an
    // earlier one.
    document->objectsDeleted = 0;
    m_confirmAll = false;
    m_stopDelete = false;
    m_ask = 1;
    if (!HasSelectedRows(-1))
        return;
    deleteSelectedRows();
    // Both flags are cleared before and after the run, so nothing set during one deletion carries
    // over into the next.
    m_confirmAll = false;
    m_stopDelete = false;
    LoadViewFilter();
    tellFieldsDeleted();
}

// Returns 1 when the key is left alone: another key, deleting not allowed, nothing selected or no
// document. Returns 0 once the key has been dealt with, which includes the refusal.
int ProjectCustomFieldTableView::HandleKeyDown(UINT key, UINT, UINT)
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (!deleteAllowed || key != VK_DELETE || !HasSelectedRows(-1) || document == nullptr)
        return 1;
    // The selection and the document are already checked here, so any state but Enabled comes from
    // the missing right or from a data-selection mode.
    if (DeleteState() != CommandStates::Enabled) {
        AfxMessageBox(IDS_DELETE_NO_RIGHT, MB_OK);
        return 0;
    }
    document->objectsDeleted = 0;
    m_confirmAll = false;
    m_stopDelete = false;
    deleteSelectedRows();
    LoadViewFilter();
    m_confirmAll = false;
    m_stopDelete = false;
    tellFieldsDeleted();
    return 0;
}

// Takes one row and ignores the second argument. Every early return before SwitchToProject leaves
// the current project untouched; every return after it must switch back first.
int ProjectCustomFieldTableView::DeleteSelectedObjects(const void* row, int)
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    const int id = GetRowObjectId(row);
    if (document == nullptr || id == -1)
        return kNotDeleted;
    // Both ends of the range are protected: ids 77 and 99 are refused, 76 and 100 go on.
    if (IsProtectedField(id)) {
        AfxMessageBox(IDS_CUSTOM_FIELD_PROTECTED, MB_OK);
        return kNotDeleted;
    }
    CString name;
    CString project;
    int kind = 0;
    // The kind and the name together identify the field for CustomFields; the id serves only for
    // the checks above.
    if (!GetRowName(row, name) || !GetRowInteger(row, kind))
        return kNotDeleted;
    GetRowProjectName(row, project);
    document->SwitchToProject(project, 1);
    // The right is asked again in the field's own project.
    ProjectContext* context = ProjectContext::Current();
    // A missing context or connection ends in the same refusal as a missing right, and the message
    // names the project.
    if (context == nullptr || context->Connection() == nullptr || !TableUserMay(kCustomFieldRemoveRight)) {
        document->GoBackToCorlinth(1);
        MsgBoard::General(kRefusalSeverity, IDS_DELETE_SAMPLE_SETS_NO_RIGHT, {project});
        return kNotDeleted;
    }
    SqlConnection& connection = *context->Connection();
    FieldDef field;
    // Each step runs only if the one before it gave 0, so a field that Existing does not find is
    // neither removed nor followed by a rebuild of the field definitions.
    int rc = CustomFields::Existing(connection, QString(), kind, name, field);
    if (rc == 0)
        rc = CustomFields::Remove(connection, QString(), kind, name);
    if (rc == 0)
        ViewableFields::UpdateAllFieldDefs(*context);
    // Switches back before rc is examined, so a failed removal leaves the field's project as well.
    document->GoBackToCorlinth(1);
    if (rc != 0)
        return kNotDeleted;
    RemoveDeletedRow(row);
    RequeryWhenShown();
    return kDeleted;
}

// The right is asked for the project of the first collected id, not for the current project, since
// the two can differ. Without the right the double-click does nothing and gives no message.
void ProjectCustomFieldTableView::DoubleClick(int, int)
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    const ProjectContext* context = ProjectContext::Current();
    if (document == nullptr || context == nullptr || !CollectSelectedIds(false) ||
        document->selectedIds.empty())
        return;
    if (ProjectBase::UserMayUseInProject(document->selectedIds.front().project, context->UserName(),
                                         kCustomFieldEditRight))
        OpenSelectedObject();
}

void ProjectCustomFieldTableView::OnEditCommand()
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document != nullptr && document->busy == 0)
        OpenSelectedObject();
}

void ProjectCustomFieldTableView::OpenSelectedObject()
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    const ProjectContext* context = ProjectContext::Current();
    if (document == nullptr || context == nullptr || !HasSelectedRows(1))
        return;
    // Lives until the method returns, so it spans the whole hand-off on every path. When it tests
    // false, the hand-off is not begun.
    const HandOffBusy busy(document);
    if (!busy)
        return;
    CWaitCursor wait;
    if (!CollectSelectedIds(false) || document->selectedIds.empty())
        return;
    const CString project = document->selectedIds.front().project;
    CString field;
    // The project comes from the first collected id and the name from the first selected row. They
    // describe the same field only because exactly one row is selected.
    if (!GetRowName(Table().GetRow(Table().GetSelectedRows().front()), field))
        return;
    automation::IConfig config;
    // Not reached: nothing more is said, and the command can be given again.
    if (!ConnectSibling({.program = "Druscan",
                         .project = "All",
                         .projectAsGiven = true,
                         .titleId = IDS_CONFIG_MANAGER_FAILED.value},
                        config))
        return;
    // The window is brought forward before the message, which could otherwise open behind the
    // other program.
    if (config.AreYouReady() == 0) {
        SetForegroundWindow();
        MessageBox(Resources::string(IDS_CONFIG_NOT_READY), Resources::string(IDS_CONFIG_CAPTION), MB_OK);
        return;
    }
    config.SetView(1);
    config.SetVisible(true);
    config.EditCustomField(project, field);
}

// Audit records are found by a text key and not by a numeric id, so each selected id becomes its
// record key with an equals sign in front, as a condition on AUDITTRAIL.KEY.
void ProjectCustomFieldTableView::OnViewAsAuditTrail()
{
    const bool found = ViewAsByStaticMap([](IDENT id, std::vector<CString>& out) {
        out.push_back("=" + AuditorBase::MakeCustomFieldRecordKey(id));
    });
    ShowViewAsFound(*this, found, "AUDITTRAIL.KEY", kAuditTrailTable, IDS_VIEWAS_NO_AUDIT_RECORDS);
}

int ProjectCustomFieldTableView::PopupSelectionAction(int action)
{
    // Custom fields only go to the client as copied text.
    return action == 1 ? action : 0;
}

// Only the open item is overruled; the other commands keep the state they came with.
int ProjectCustomFieldTableView::PopupItemState(UINT command, int state)
{
    return command == ID_OPEN_SELECTED_OBJECT ? EditCustomFieldState() : state;
}

std::vector<UINT> ProjectCustomFieldTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_AUDIT_TRAIL};
}

bool ProjectCustomFieldTableView::PopupViewAsGreyed()
{
    return CopyToProjectCommandState() != CommandStates::Enabled;
}

void ProjectCustomFieldTableView::OnUpdateOwnTab(CCmdUI* pCmdUI)
{
    UpdateOwnTab(*pCmdUI, GetDocument(), true);
}
