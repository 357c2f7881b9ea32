// Pausing the running sample set to edit it, and the prompts of a waiting or paused run.
#include "CDrummelinDoc.h"
#include "CTableView.h"
#include "RunPromptDlgs.h"
#include "TabSampleTableView.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/runctl_ids.h>

namespace {

// Long enough that the set waits for the edit, not for the clock.
constexpr float kEditPauseMinutes = 10080.0f;
constexpr int kPrivilegeSeeAnyPausedSet = 50;

} // namespace

void CDrummelinDoc::OnUpdatePauseAndEdit(CCmdUI* pCmdUI)
{
    const TabSampleTableView* table = SampleTable();
    const bool editing = table != nullptr && table->resumeInfo.state == ResumeInfo::kRunningSetPaused;
    // While the table holds the paused set the command is checked and disabled, so the same set
    // can't be paused a second time from here.
    pCmdUI->SetCheck(editing ? 1 : 0);
    pCmdUI->Enable(CanEditRunningSet() && !editing);
}

void CDrummelinDoc::OnPauseAndEdit()
{
    // The message box lets other messages run while it is open, so the system may be gone when it
    // closes; chromSys is therefore tested on both sides of it.
    if (!CanEditRunningSet() || !chromSys ||
        AfxMessageBox(IDS_PAUSE_AND_EDIT_ASK, MB_OKCANCEL | MB_ICONQUESTION) != IDOK || !chromSys)
        return;
    // Kept from before the pause, to be compared with the entry the queue names afterwards.
    const quint32 pausedEntryId = currentEntry->id;
    if (const int code = chromSys->PauseCurrentSampleSetMethod(kEditPauseMinutes); code != ACQ_OK) {
        ReportSystemError(code, IDS_PAUSE_FAILED);
        return;
    }
    SampleSetQueueEntries entries;
    SampleSetQueueEntry* read = nullptr;
    const int readCode = chromSys->ReadQueue(entries, &read);
    // Owned before the code is looked at, so the entry is freed on every return below. The status
    // further down is handled the same way.
    std::unique_ptr<SampleSetQueueEntry> current(read);
    if (readCode != ACQ_OK) {
        ReportSystemError(readCode);
        return;
    }
    if (!current)
        return;
    // For example, entry 12 was current when the user agreed, but the queue now names 13: set 13
    // is resumed and nothing is opened for editing.
    if (current->id != pausedEntryId) {
        // Another set became current meanwhile: it was paused by mistake.
        ReportSystemError(chromSys->ResumeCurrentSampleSetMethod());
        return;
    }
    SystemStatus* fetched = nullptr;
    const int statusCode = chromSys->GetStatus(&fetched);
    std::unique_ptr<SystemStatus> status(fetched);
    if (statusCode != ACQ_OK) {
        ReportSystemError(statusCode);
        return;
    }
    TabSampleTableView* table = SampleTable();
    if (table == nullptr || !table->OpenSampleSetMethod(current->methodId))
        return;
    ResumeInfo& resume = table->resumeInfo;
    resume.Reset();
    resume.resumable = true;
    resume.state = ResumeInfo::kRunningSetPaused;
    // The line the status reports as current is left behind: with currentLine 4 the set resumes at
    // 5, from injection 0.
    resume.resumeLine = status->currentLine + 1;
    resume.resumeInjection = 0;
    resume.sampleSetId = current->id;
    resume.secondId = GetNULL_IDENT();
    resume.sampleSetName = current->sampleSetName;
    table->RefillRows();
    CTableView::ShowTabOfView(table);
}

void CDrummelinDoc::UpdateRunPrompts()
{
    const ProjectContext* context = ProjectContext::Current();
    const CString user = context != nullptr ? context->UserName() : CString();
    const bool waiting = lastStatus && lastStatus->waitingForUser;
    // A dialog that reports Acting() is left alone here; a later call deletes it if the run is
    // still not waiting.
    if (!waiting) {
        if (waitForUserDialog != nullptr && !waitForUserDialog->Acting())
            delete waitForUserDialog;
    } else if (waitForUserDialog == nullptr && lastStatus->user == user) {
        waitForUserDialog = new WaitForUserDlg(this);
        waitForUserDialog->Create(IDD_WAIT_FOR_USER, nullptr);
    }

    const bool paused = lastStatus && lastStatus->paused;
    // A prompt whose window is gone is deleted even though the run is still paused.
    if (pausedDialog != nullptr && !pausedDialog->Acting() && (!paused || !pausedDialog->IsWindow()))
        delete pausedDialog;
    // The pause prompt reaches further than the waiting prompt: besides the run's own user, it
    // opens for those who hold the privilege to see any paused set.
    if (paused && pausedDialog == nullptr &&
        (lastStatus->user == user ||
         (context != nullptr && context->UserHasPrivilege(kPrivilegeSeeAnyPausedSet)))) {
        pausedDialog = new SampleSetPausedDlg(this);
        pausedDialog->Create(IDD_SAMPLE_SET_PAUSED, nullptr);
    }
}

void CDrummelinDoc::closeRunPrompts()
{
    // Unlike UpdateRunPrompts, this doesn't ask Acting() first. A prompt that was never opened is
    // null, which delete accepts.
    delete waitForUserDialog;
    delete pausedDialog;
}
