// The base table's answers for its commands, from the window's state; the concrete tables override
// them for their object kind.
#include "CommandStates.h"
#include "ProjectBaseTableView.h"
#include "ProjectOleDataSource.h"

#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/windows/CCmdUI.h>
#include <project/ProjectDoc.h>

namespace {

// Without a current project context the user counts as having no privilege.
bool commandStateHasPrivilege(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context && context->UserHasPrivilege(privilege);
}

} // namespace

// Gathers the window's state afresh on each call for the rules in CommandStates, so the state
// methods below hold no conditions of their own. Without a document the fields read from it keep
// the defaults of Inputs.
CommandStates::Inputs ProjectBaseTableView::commandInputs()
{
    CommandStates::Inputs in;
    const ProjectContext* context = ProjectContext::Current();
    in.context = context != nullptr;
    // Passed as a function rather than as an answer, because which privilege matters depends on
    // the command being judged.
    in.privilege = commandStateHasPrivilege;
    in.rowsSelected = HasSelectedRows(-1);
    if (const ProjectDoc* document = projectDocument()) {
        in.selectionMode = document->dataSelectionMode;
        in.action = document->action;
        in.busy = document->busy != 0;
        in.pasting = document->transferBusy != 0;
        in.schemaLevel = document->IsCorlinth();
    }
    // The project type has a meaning only inside one project. At the family level, or when the
    // type cannot be read, projectType keeps its default.
    if (context && !context->IsCorlinth()) {
        int type = 0;
        if (ProjectBase::GetProjectType(context->ProjectName(), type) == 0)
            in.projectType = type;
    }
    return in;
}

// A negative count asks whether anything is selected; any other count must match exactly. With two
// rows selected, -1 gives true, 2 gives true and 1 gives false.
bool ProjectBaseTableView::HasSelectedRows(int count)
{
    const auto rows = Table().GetSelectedRows();
    return count < 0 ? !rows.empty() : int(rows.size()) == count;
}

int ProjectBaseTableView::CopyState()
{
    return CommandStates::Copy(commandInputs());
}

// Asking this state gathers the selection into the document's selectedIds first. A caller that
// still needs the old list has to save it, as the update handlers for processing and export do.
int ProjectBaseTableView::SelectionActionState()
{
    CollectSelectedIds(false);
    return CommandStates::SelectionAction(commandInputs());
}

int ProjectBaseTableView::ImportState()
{
    return CommandStates::Import(commandInputs());
}

int ProjectBaseTableView::CompareState()
{
    return CommandStates::Compare(commandInputs());
}

int ProjectBaseTableView::OpenInSampleTableState()
{
    return CommandStates::OpenInSampleTable(commandInputs());
}

// Gathers the selection again like SelectionActionState, and so replaces the document's list.
int ProjectBaseTableView::ProcessAndReportState()
{
    CollectSelectedIds(false);
    return CommandStates::ProcessAndReport(commandInputs());
}

int ProjectBaseTableView::ProcessState()
{
    CollectSelectedIds(false);
    return CommandStates::Process(commandInputs());
}

int ProjectBaseTableView::ReviewState()
{
    return CommandStates::Review(commandInputs());
}

int ProjectBaseTableView::ReportState()
{
    return CommandStates::Report(commandInputs());
}

// Hidden whatever the window's state, so a table that has reports to show must override this.
int ProjectBaseTableView::ViewReportsState()
{
    return CommandStates::Hidden;
}

int ProjectBaseTableView::RunSamplesState()
{
    return CommandStates::RunSamples(commandInputs());
}

int ProjectBaseTableView::AdhocSampleSetState()
{
    return CommandStates::AdhocSampleSet(commandInputs());
}

int ProjectBaseTableView::CreateSampleSetState()
{
    return CommandStates::CreateSampleSet(commandInputs());
}

// The test for hiding comes first, and ProcessState runs only when it fails. A hidden command
// therefore does not gather the selection.
int ProjectBaseTableView::ProcessCommandState(bool flag)
{
    return CommandStates::HiddenOutsideAction(commandInputs(), flag, 5) ? CommandStates::Hidden
                                                                        : ProcessState();
}

int ProjectBaseTableView::ProcessAndReportCommandState(bool flag)
{
    return CommandStates::HiddenOutsideAction(commandInputs(), flag, 6) ? CommandStates::Hidden
                                                                        : ProcessAndReportState();
}

int ProjectBaseTableView::SelectionActionCommandState(bool flag)
{
    return CommandStates::HiddenOutsideAction(commandInputs(), flag, -1) ? CommandStates::Hidden
                                                                         : SelectionActionState();
}

// Refused while a transfer is busy, even with rows selected.
int ProjectBaseTableView::CopyTextState()
{
    // Text is copied from the selected rows.
    return Table().NumRows() > 0 && HasSelectedRows(-1) && !commandInputs().pasting ? 1 : 0;
}

// Hidden means that pasting has no place in this window; Disabled means that it has, but the
// clipboard offers nothing usable now.
int ProjectBaseTableView::PasteState()
{
    const CommandStates::Inputs in = commandInputs();
    // Privilege 23 is asked only inside a project. At the family level the command stays visible
    // without it, but a running data selection hides it in both cases.
    if (!in.context || (!in.HasPrivilege(23) && !in.schemaLevel) || in.SelectionOn())
        return CommandStates::Hidden;
    // The owner test below is skipped in a window with several projects, where copied objects can
    // go to a different project.
    const ProjectDoc* document = projectDocument();
    // Objects copied from this window would be pasted back where they came from.
    if ((document == nullptr || !document->IsMultiProject()) &&
        COleDataSource::GetClipboardOwner() != nullptr)
        return CommandStates::Disabled;
    COleDataObject data;
    if (!data.AttachClipboard())
        return CommandStates::Disabled;
    // Either format is enough: files dropped or copied from the system, or the project tables' own
    // copy format.
    return data.IsDataAvailable(CF_HDROP) || data.IsDataAvailable(ProjectOleDataSource::CopyToProjectFormat())
               ? CommandStates::Enabled
               : CommandStates::Disabled;
}

// Besides the menu item this refreshes deleteAllowed, the same flag that
// allowDeletingOutsideSelection sets by a simpler rule.
void ProjectBaseTableView::OnUpdateDeleteRows(CCmdUI* pCmdUI)
{
    deleteAllowed = DeleteState() == CommandStates::Enabled;
    pCmdUI->Enable(deleteAllowed);
}

// CCmdUI knows only enabled or not, so in this and the following handlers Hidden greys the item
// just as Disabled does.
void ProjectBaseTableView::OnUpdateLock(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(LockState() == CommandStates::Enabled);
}

void ProjectBaseTableView::OnUpdateUnlock(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(UnlockState() == CommandStates::Enabled);
}

void ProjectBaseTableView::OnUpdateOpenInSampleTable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(OpenInSampleTableCommandState() == CommandStates::Enabled);
}

void ProjectBaseTableView::OnUpdateAdhocSampleSet(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(AdhocSampleSetCommandState() == CommandStates::Enabled);
}

void ProjectBaseTableView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CopyState() == CommandStates::Enabled);
}

void ProjectBaseTableView::OnUpdateCopyToProject(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CopyToProjectCommandState() == CommandStates::Enabled);
}

void ProjectBaseTableView::OnUpdateImportData(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ImportState() == CommandStates::Enabled);
}

// Asks CommandStates directly, with no state method between, so overriding a state method does not
// change this command.
void ProjectBaseTableView::OnUpdateNewSampleTable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CommandStates::NewSampleTable(commandInputs()) == CommandStates::Enabled);
}

// For commands that these tables keep greyed in every state.
void ProjectBaseTableView::OnUpdateNever(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}
