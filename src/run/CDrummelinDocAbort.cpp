// Aborting the running sample set, and who may change the queue or edit the running set.
#include "CAbortDlg.h"
#include "CDrummelinDoc.h"
#include "TabRunningSampleTableView.h"

#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysObjSignOff.h>
#include <base/ui/SignOffDlg.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/runctl_ids.h>

namespace {

constexpr int kPrivilegeEditRunningSet = 48;
constexpr int kPrivilegeChangeOwnQueue = 49;
constexpr int kPrivilegeChangeAnyQueue = 50;
constexpr int kAbortSignOffObject = 3; // a system object
constexpr int kAbortSignOffCategory = 35;

const ProjectContext* abortContext()
{
    return ProjectContext::Current();
}

// Without a current project context the answer is no, so callers can ask for a privilege without
// testing for a context first.
bool abortPrivilege(int privilege)
{
    const ProjectContext* context = abortContext();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

bool ownedByCurrentUser(const CString& user)
{
    const ProjectContext* context = abortContext();
    return context != nullptr && user == context->UserName();
}

// The dialog's radio order is not the order of the system's stop kinds.
bool stopKindOfChoice(int choice, StopInjectingType& kind)
{
    // Indexed by the dialog's choice: 0 gives kStopNow, 2 gives kStopAfterInjection. A further
    // entry also needs the bound of 3 in the check below raised.
    static constexpr StopInjectingType kinds[] = {kStopNow, kStopAfterLine, kStopAfterInjection,
                                                  kStopAfterLineNoMore};
    if (choice < 0 || choice > 3)
        return false;
    kind = kinds[choice];
    return true;
}

} // namespace

// The any-queue privilege decides at once. With the own-queue privilege, the given entry and all
// waiting entries must belong to the current user, so one waiting entry of somebody else refuses
// the change even for the user's own entry. A null entry skips the first of these tests, and an
// empty queue passes the second.
bool CDrummelinDoc::MayChangeQueue(const SampleSetQueueEntry* entry) const
{
    if (abortPrivilege(kPrivilegeChangeAnyQueue))
        return true;
    if (!abortPrivilege(kPrivilegeChangeOwnQueue))
        return false;
    if (entry != nullptr && !ownedByCurrentUser(entry->user))
        return false;
    for (const SampleSetQueueEntry& waiting : queue)
        if (!ownedByCurrentUser(waiting.user))
            return false;
    return true;
}

bool CDrummelinDoc::CanEditRunningSet() const
{
    if (!currentEntry || !abortPrivilege(kPrivilegeEditRunningSet) || !MayChangeQueue(currentEntry.get()))
        return false;
    const ProjectContext* context = abortContext();
    if (context == nullptr || currentEntry->project.CompareNoCase(context->ProjectName()) != 0 ||
        !currentEntry->lines.empty())
        return false;
    const auto* running = static_cast<const TabRunningSampleTableView*>(
        FindViewOfClass(RUNTIME_CLASS(TabRunningSampleTableView)));
    // Without a view of the running table nothing can block the edit, so a missing view counts as
    // permission.
    return running == nullptr || running->IsRunningSetEditBlocked() == 0;
}

void CDrummelinDoc::OnUpdateAbort(CCmdUI* pCmdUI)
{
    bool enable = lastStatus && chromSys;
    if (enable) {
        // lastStatus may be read here because the test above has already found it set. The
        // privilege rule below is the same as in AbortRun; change both together, or the command
        // will be enabled and then do nothing.
        const int state = lastStatus->runState;
        enable = (state == SystemStatus::kInjecting || state == SystemStatus::kBaseline ||
                  state == SystemStatus::kSingleInjection) &&
                 (abortPrivilege(kPrivilegeChangeAnyQueue) ||
                  (ownedByCurrentUser(lastStatus->user) && abortPrivilege(kPrivilegeChangeOwnQueue)));
    }
    pCmdUI->Enable(enable);
}

void CDrummelinDoc::OnAbort()
{
    AbortRun();
}

bool CDrummelinDoc::AbortRun()
{
    // The enabling is not the only way here: the acquisition bar and the last action call the command.
    const bool permitted =
        lastStatus && (abortPrivilege(kPrivilegeChangeAnyQueue) ||
                       (ownedByCurrentUser(lastStatus->user) && abortPrivilege(kPrivilegeChangeOwnQueue)));
    if (!permitted)
        return false;
    // Taken before the dialogs open, so the name recorded at the end is that of the set current
    // when the abort was asked for, even if currentEntry changes meanwhile.
    const CString setName = currentEntry ? currentEntry->sampleSetName : CString();
    int choice = 0;
    int stopFlow = 0;
    int clearQueue = 0;
    // In other run states no question is asked and the zeros above stand: choice 0 becomes
    // kStopNow, with stopFlow and clearQueue both 0.
    if (lastStatus->runState == SystemStatus::kInjecting) {
        CAbortDlg dialog(AfxGetMainWnd());
        dialog.m_choice = 0;
        if (dialog.DoModal() != IDOK)
            return false;
        choice = dialog.m_choice;
        stopFlow = dialog.m_stopFlow;
        clearQueue = dialog.m_clearQueue;
    }
    StopInjectingType kind = kStopNow;
    if (!chromSys || !stopKindOfChoice(choice, kind))
        return false;
    SysObjSignOff signOff;
    signOff.ClearATComment();
    if (signOff.PromptForSignoffIfNeeded(kAbortSignOffObject, kAbortSignOffCategory, CString(), CString()) !=
        0)
        return false;
    // The sign-off may have run a message loop in which the connection was lost.
    if (!chromSys)
        return false;
    // The system stores the signature with the stop, naming what it stopped; a refused stop keeps none.
    const int code =
        chromSys->StopInjecting(kind, stopFlow, clearQueue, signOff.GetATComment(), signOff.Pending());
    if (code != ACQ_OK) {
        ReportSystemError(code, IDS_ABORT_FAILED);
        return false;
    }
    // Reached only after the system accepted the stop; a refused or cancelled abort leaves the
    // earlier values. Resetting the id keeps one from an earlier stop from being paired with this
    // name.
    stoppedSetName = setName;
    stoppedSetId = GetNULL_IDENT();
    return true;
}
