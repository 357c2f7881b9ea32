// Run samples from the project window: for each target project the user chooses a system, which is
// brought on line, and the run-samples program of that system is shown with the system selected.
#include "HandOffBusy.h"
#include "ProjectBaseTableView.h"
#include "SiblingStartProgress.h"

#include <base/data/Environment.h>
#include <base/data/NodeInfo.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SystemInfo.h>
#include <dialogs/SelectSystemDlg.h>
#include <framework/ui/automation/IKestrawn.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/acquisition/ASUtil.h>
#include <model/data/acquisition/AcqStatus.h>
#include <resources/Resources.h>
#include <resources/handoff_ids.h>

namespace {

// Privilege 0 lets the user work with every system.
constexpr int kRunSamplesAllSystems = 0;
constexpr int kRunSamplesNoSamplesProjectType = 2;

// The chosen system's record: among the user's systems, else among all when the node and name match.
const SystemInfo* runSamplesSystem(const SystemInfos& systems, const CString& node, const CString& name)
{
    for (const SystemInfo& system : systems)
        if (system.node.CompareNoCase(node) == 0 && system.name.CompareNoCase(name) == 0)
            return &system;
    return nullptr;
}

} // namespace

// The answer is the outcome of the last target that reached the connect step: 1 when its program
// was shown, 0 when the connection failed or no target got that far. With two projects, a first
// success followed by a cancelled system choice still gives 1.
int ProjectBaseTableView::RunSamplesForSelection()
{
    ProjectDoc* document = projectDocument();
    const ProjectContext* context = ProjectContext::Current();
    if (!document || !context)
        return 0;
    // The guard lives until the method returns, so it covers the dialogs and all targets. When it
    // tests false nothing has been changed yet.
    const HandOffBusy busy(document);
    if (!busy)
        return 0;
    const CString title = Resources::string(IDS_HANDOFF_RUN_SAMPLES);
    // The targets are gathered in the document's list, so whatever an earlier command left there
    // has to go first.
    document->selectedIds.clear();
    ClipBoardIds* entry = nullptr;
    if (!context->IsCorlinth())
        AddIdForProject(GetNULL_IDENT(), context->ProjectName(), entry);
    // Read once before any project switch. Each way out of the loop uses this value to decide
    // whether the window must go back to the family level.
    const bool schemaLevel = document->IsCorlinth();
    if (schemaLevel) {
        // Projects that hold no samples are not offered.
        std::vector<CString> candidates;
        for (const CString& project : document->GetMultiProjectContext().shownProjects) {
            int type = 0;
            // A project whose type cannot be read is left out as well, because a nonzero answer
            // fails the test.
            if (ProjectBase::GetProjectType(project, type) == 0 && type != kRunSamplesNoSamplesProjectType)
                candidates.push_back(project);
        }
        std::vector<CString> names;
        document->ChooseProjects(this, names, &candidates, 1);
        // The choice comes back in names, and the list is emptied again so that only those
        // projects become targets. The entry pointer is reset with it, since it may point into the
        // cleared list. When nothing is chosen the loop below does not run and the answer is 0.
        document->selectedIds.clear();
        entry = nullptr;
        for (const CString& name : names)
            AddIdForProject(GetNULL_IDENT(), name, entry);
    }

    CWaitCursor wait;
    int result = 0;
    // A copy, so that changes to the document's list while the dialogs are open cannot disturb the
    // loop.
    const ClipBoardIdsSet targets = document->selectedIds;
    for (const ClipBoardIds& target : targets) {
        if (schemaLevel)
            document->SwitchToProject(target.project, 1);
        // Asked after the switch, so that the connection and the user's rights are those of the
        // target project.
        const ProjectContext* working = ProjectContext::Current();
        SqlConnection* shared = working ? working->Shared() : nullptr;
        SelectSystemDlg chooser(document, this);
        // Cancelling the choice ends the whole command: the remaining targets are not visited, and
        // the result so far is returned.
        if (!shared || chooser.DoModal() != IDOK) {
            if (schemaLevel)
                document->GoBackToCorlinth(1);
            return result;
        }
        // The record found below points into this list, so the list has to live until the system
        // has been selected in the program.
        SystemInfos systems;
        const SystemInfo* system = nullptr;
        if (systems.Fetch(*shared, working->UserName(), working->UserHasPrivilege(kRunSamplesAllSystems)) ==
            0)
            system = runSamplesSystem(systems, chooser.m_node, chooser.m_system);
        if (!system) {
            AfxMessageBox(Resources::format(IDS_HANDOFF_SYSTEM_NOT_FOUND, title), MB_OK | MB_ICONEXCLAMATION);
            if (schemaLevel)
                document->GoBackToCorlinth(1);
            return result;
        }
        {
            // The inner block ends the utility before the run-samples program is looked up.
            ASUtil server;
            const NodeInfo node(working->UserName(), system->node, Environment::InstrumentServerCredential());
            // The utility tells the user why a system cannot come on line.
            if (server.BringSystemOnLine(node, *system, 1, 1) != ACQ_OK) {
                if (schemaLevel)
                    document->GoBackToCorlinth(1);
                return result;
            }
        }
        // Without a connection the service node is passed on as an empty string.
        const SqlConnection* connection = working->Connection();
        const CString serviceNode = connection ? CString(connection->GetServiceNode()) : CString();
        SiblingStartProgress progress(Resources::string(IDS_HANDOFF_RUN_SAMPLES));
        automation::DispatchConnection reached;
        // FindOrStart takes a running program or starts one. A failure here is reported and the
        // loop goes on with the next target, unlike the earlier failures, which end the command.
        if (automation::RunningObjectTable::Connect(
                "Drummelin:" + system->name, serviceNode, target.project, working->UserName(), CString(),
                automation::RunningObjectTable::FindOrStart, reached, &progress, 0) != 0) {
            AfxMessageBox(Resources::format(IDS_HANDOFF_CONNECT_FAILED, title), MB_OK | MB_ICONEXCLAMATION);
            result = 0;
        } else {
            automation::IKestrawn runSamples;
            // The wrapper takes over the connection, so reached must not be used after this line.
            runSamples.AttachDispatch(std::move(reached));
            // Selected before the window is made visible, so the user sees it with the chosen
            // system already set.
            runSamples.SelectSystem(system->node, system->name);
            runSamples.SetVisible(true);
            result = 1;
        }
        // Each target starts again from the family level, whether its program was reached or not.
        if (schemaLevel)
            document->GoBackToCorlinth(1);
    }
    return result;
}

void ProjectBaseTableView::OnRunSamplesCommand()
{
    if (ProjectContext::Current())
        RunSamplesForSelection();
}

void ProjectBaseTableView::OnUpdateRunSamples(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(RunSamplesCommandState() == 1);
}
