// Stopping and changing the pump flow, and the running set's modes changed at once.
#include "CDrummelinDoc.h"
#include "ChangeFlowDlg.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/runctl_ids.h>

namespace {

constexpr int kPrivilegeControlFlow = 33;

// Without a project context nobody may control the flow, so the command is greyed and both
// handlers return at once.
bool mayControlFlow()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(kPrivilegeControlFlow);
}

} // namespace

void CDrummelinDoc::OnUpdateFlow(CCmdUI* pCmdUI)
{
    // The handlers test the system and the privilege again themselves, but the pump's
    // controllability and the busy state are tested only here.
    pCmdUI->Enable(pumpControllable && mayControlFlow() && lastStatus && chromSys &&
                   lastStatus->runState != SystemStatus::kBusy);
}

void CDrummelinDoc::OnStopFlow()
{
    if (!chromSys || !mayControlFlow())
        return;
    ReportSystemError(chromSys->StopFlow());
}

void CDrummelinDoc::OnChangeFlow()
{
    if (!chromSys || !mayControlFlow())
        return;
    Flow flow;
    chromSys->GetFlow(flow);
    // An empty flow ends with a note, so the dialog opens only when there is something to change.
    if (flow.empty()) {
        AfxMessageBox(IDS_FLOW_NOTHING_TO_CHANGE, MB_OK | MB_ICONINFORMATION);
        return;
    }
    ChangeFlowDlg(this, flow, AfxGetMainWnd()).DoModal();
}

void CDrummelinDoc::SetRunModeImmediate(int mode, const SysObjSignOff::Signature* signature)
{
    if (!chromSys)
        return;
    // With no run in progress there is no mode to change, so ACQ_NOT_RUNNING passes silently.
    // Every other code, ACQ_OK included, goes to ReportSystemError. SetSysSuitImmediate follows
    // the same rule.
    if (const int code = chromSys->SetRunModeImmediate(mode, signature); code != ACQ_NOT_RUNNING)
        ReportSystemError(code);
}

void CDrummelinDoc::SetSysSuitImmediate(int mode)
{
    if (!chromSys)
        return;
    if (const int code = chromSys->SetSysSuitImmediate(mode); code != ACQ_NOT_RUNNING)
        ReportSystemError(code);
}
