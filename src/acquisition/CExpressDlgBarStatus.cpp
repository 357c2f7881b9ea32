// What the bar does with each status of the connected system: its texts and live plot, the chromatograms
// being acquired, the manual-injection prompt, the method in use, the review of a chromatogram while it is
// acquired, and the action after a single injection.
#include "BaselineMonitorExitDlg.h"
#include "CExpressDlgBar.h"
#include "CMainFrame.h"
#include "ManualInjectDialog.h"
#include "ManualInjectPrompt.h"
#include "PumpPurgeWizard.h"
#include "RealTimePlotControl.h"
#include "SingleInjectDlg.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/StatusTexts.h>
#include <model/data/acquisition/SystemStatus.h>
#include <model/ui/ShellApp.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <run/CDrummelinDoc.h>

namespace {

// The run-samples frame's commands that show its plot view and then its table view again.
constexpr UINT kShowPlotViewCommand = 22945;
constexpr UINT kShowTableViewCommand = 22944;

// The states in which the status's method is remembered as the last one run.
bool isRunning(int state)
{
    return state == SystemStatus::kInjecting || state == SystemStatus::kBaseline ||
           state == SystemStatus::kSingleInjection;
}

// A stopped injection whose status before did not say it ran produced nothing to act on.
bool stoppedBeforeItRan(const SystemStatus& status, const SystemStatus& previous)
{
    if (status.endFlag)
        return false;
    // MakeUpper changes a string in place, so copies are compared. A text with kInjectionStopped
    // after one without kInjectionRunning gives true; had the earlier text held kInjectionRunning,
    // the result would be false and the after-run action would go ahead.
    CString now = status.statusText;
    CString before = previous.statusText;
    now.MakeUpper();
    before.MakeUpper();
    return now.Find(CString(acqtext::kInjectionStopped).MakeUpper()) >= 0 &&
           before.Find(CString(acqtext::kInjectionRunning).MakeUpper()) < 0;
}

} // namespace

// Works in two passes: the bars are all updated first, so their acquired ids are current, and then
// the first bar with m_afterRunActions handles the end of the run.
void CExpressDlgBar::PushStatus(const SystemStatus* status, const SystemStatus* previous, BOOL refresh)
{
    // A bar may go with its frame while the status is shown: each is looked for again.
    const std::vector<CExpressDlgBar*> bars = Bars();
    // The pointer from the copied list is only compared, not followed, until the live list
    // confirms that the bar still exists.
    for (CExpressDlgBar* bar : bars)
        if (std::find(Bars().begin(), Bars().end(), bar) != Bars().end())
            bar->UpdateFromInstrumentStatus(status, previous, refresh);
    if (status == nullptr)
        return;
    for (CExpressDlgBar* bar : Bars())
        if (bar->m_afterRunActions) {
            // Returning right after the call keeps the action to one bar and ends the walk over
            // the live list, which the action might change.
            bar->OnRunFinished(status, previous);
            return;
        }
}

// The open dialogs are served before the null check, so they also learn that there is no status.
// The texts, plot, acquired ids, prompt and last method follow in that order, and an error from
// the plot or the system ends the update there.
void CExpressDlgBar::UpdateFromInstrumentStatus(const SystemStatus* status, const SystemStatus* previous,
                                                BOOL refresh)
{
    // Unlike the wizard and the exit dialog below, this one is also told when the same status is
    // pushed again.
    if (m_singleInjectDlg != nullptr)
        m_singleInjectDlg->UpdateFromStatus();
    if (m_pumpPurgeWizard != nullptr && !refresh)
        m_pumpPurgeWizard->OnStatus(status, previous);
    // The same status pushed again is no further idle status.
    if (m_baselineExitDlg != nullptr && !refresh)
        m_baselineExitDlg->OnStatus(status);
    if (status == nullptr || previous == nullptr)
        return;
    // Values below 0 are not reported.
    showValue(IDC_ACQ_VALUE_A, IDS_ACQ_VALUE_A, status->valueA);
    showValue(IDC_ACQ_VALUE_B, IDS_ACQ_VALUE_B, status->valueB);
    // An empty text leaves the previous one standing, and updateManualInjectPrompt later reads
    // back what the control shows.
    if (!status->statusText.IsEmpty())
        SetDlgItemText(IDC_ACQ_STATUS_TEXT, status->statusText);
    if (status->value != -50000.0)
        SetDlgItemText(IDC_ACQ_VALUE, Resources::format(IDS_ACQ_VALUE, status->value));
    const int state = status->runState;
    SetDlgItemText(IDC_ACQ_METHOD, state == SystemStatus::kIdle ? CString() : status->methodName);
    if (state == SystemStatus::kBaseline) {
        for (const UINT id : {IDC_ACQ_TEXT1, IDC_ACQ_TEXT2, IDC_ACQ_TEXT3, IDC_ACQ_COUNT})
            SetDlgItemText(id, "");
    } else {
        // The first text is blank during a single injection, and also when the status text
        // contains kNoSampleSet.
        const bool firstHidden =
            state == SystemStatus::kSingleInjection || status->statusText.Find(acqtext::kNoSampleSet) >= 0;
        SetDlgItemText(IDC_ACQ_TEXT1, firstHidden ? CString() : status->text1);
        SetDlgItemText(IDC_ACQ_TEXT3, status->text3);
        const bool secondShown = state == SystemStatus::kIdle || state == SystemStatus::kInjecting ||
                                 state == SystemStatus::kSingleInjection;
        SetDlgItemText(IDC_ACQ_TEXT2, secondShown ? status->text2 : CString());
        // A count of 0 is shown; only a negative one blanks the field.
        SetDlgItemText(IDC_ACQ_COUNT,
                       status->count >= 0 ? Resources::format(IDS_ACQ_COUNT, status->count) : CString());
    }

    CDrummelinDoc* doc = ExpressBarRunDocument();
    if (RealTimePlotControl* plot = Plot(); plot != nullptr && doc != nullptr && doc->chromSys2) {
        // The traces are the run-samples plot view's choice.
        if (const int rc = plot->UpdateFromStatus(*status, *doc->chromSys2, doc->plotSettings,
                                                  doc->plotSettingsSerial, refresh != FALSE)) {
            doc->ReportSystemError(rc);
            return;
        }
    }
    if (doc != nullptr && doc->chromSys) {
        Ids current;
        if (const int rc = doc->chromSys->GetCurrentChromIds(current)) {
            doc->ReportSystemError(rc);
            return;
        }
        // An empty answer keeps the ids from before, so that OnRunFinished still has chromatograms
        // to review or report once the system no longer names any.
        if (!current.empty())
            m_acquiredIds = current;
        // updateAcquiredIds uses the current project without a check of its own, so this test must
        // stay ahead of it.
        if (ProjectContext::Current() == nullptr)
            return;
        updateAcquiredIds(*doc);
    }
    updateManualInjectPrompt(*status, doc);
    // Idle states, empty names and the purge method set are passed over, so the name that
    // SaveBarPrefs stores stays that of the last real run.
    if (isRunning(state) && !status->methodName.IsEmpty() && status->methodName != acqtext::kPurgeMethodSet)
        m_lastMethodName = status->methodName;
    if (state == SystemStatus::kInjecting || state == SystemStatus::kSingleInjection)
        refreshLiveReview();
}

// Refreshes the review only if the application is set to do so and the chromatogram on show is
// among those being acquired; other chromatograms are left alone.
void CExpressDlgBar::refreshLiveReview() const
{
    const ShellApp* app = ShellApp::Get();
    if (app == nullptr || !app->RefreshesReviewWhileAcquiring() || m_acquiredIds.empty())
        return;
    ReviewDoc* review = app->GetReviewDocument();
    const RvData* entry = review != nullptr ? review->m_pCurrentEntry : nullptr;
    if (entry == nullptr)
        return;
    // The entry's m_pChromDB takes precedence, and m_pChrom is used only when that is null.
    const ChromDB* shown = entry->m_pChromDB != nullptr ? entry->m_pChromDB : entry->m_pChrom;
    if (shown != nullptr && m_acquiredIds.Find(shown->id) >= 0)
        review->RefreshChromUnlessZoomed();
}

// Empties the list when the run belongs to a project other than the current one, or when one of
// its chromatograms has no injection any more. An empty project name is not treated as a different
// project.
void CExpressDlgBar::updateAcquiredIds(CDrummelinDoc& doc)
{
    const CString project = doc.GetChromProjectName();
    if (!project.IsEmpty() && project != ProjectContext::Current()->ProjectName()) {
        m_acquiredIds.clear();
        return;
    }
    // Chromatograms another user removed meanwhile are no error here.
    SqlSetErrorHandler(nullptr);
    for (const IDENT chromId : m_acquiredIds)
        if (ChromDB::GetInjId(chromId) == GetNULL_IDENT()) {
            // One missing chromatogram discards the whole list. The break must follow at once,
            // because clear() invalidates the iterators this loop runs on.
            m_acquiredIds.clear();
            break;
        }
    // The break leaves only the loop, so the error handler is put back on either path.
    SqlResetErrorHandler();
}

// Opens the prompt when the status asks for a manual injection and closes it when the run goes on.
// ManualInjectDialog::Current() decides which half runs, so a second prompt is not opened over the
// first.
void CExpressDlgBar::updateManualInjectPrompt(const SystemStatus& status, CDrummelinDoc* doc)
{
    CWnd* mainWindow = AfxGetMainWnd();
    if (mainWindow == nullptr)
        return;
    CString shown;
    // Taken from the control rather than the status, whose text may be empty while the bar still
    // shows an earlier one.
    GetDlgItemText(IDC_ACQ_STATUS_TEXT, shown);
    ManualInjectDialog* prompt = ManualInjectDialog::Current();
    if (prompt == nullptr) {
        const ShellApp* app = ShellApp::Get();
        const bool autoInjector = app != nullptr && app->HasAutoInjector();
        if (!WantsManualInjection(doc != nullptr ? doc->config.get() : nullptr, autoInjector, status, shown))
            return;
        // The prompt keeps the run state it was opened in, against which later statuses are
        // judged. It becomes the current one only if its window could be created; otherwise it is
        // destroyed at the end of this block.
        auto created = std::make_unique<ManualInjectDialog>(status.runState);
        if (created->Create(this))
            ManualInjectDialog::SetCurrent(std::move(created));
        return;
    }
    if (ManualInjectionGoesOn(prompt->RunState(), status, shown))
        return;
    // The run-samples window shows its table again, now that the run goes on.
    auto* mdi = dynamic_cast<CMDIFrameWnd*>(mainWindow);
    CMainFrame* runFrame = CMainFrame::Instance();
    if (mdi != nullptr && runFrame != nullptr && mdi->MDIGetActive() == runFrame && doc != nullptr &&
        doc->mainViewIndex == 0) {
        // Both commands are posted, not sent, so they are handled after this update has returned,
        // and in this order: plot view first, then table view.
        GetParent()->PostMessage(WM_COMMAND, kShowPlotViewCommand, 0);
        GetParent()->PostMessage(WM_COMMAND, kShowTableViewCommand, 0);
    }
    ManualInjectDialog::CloseCurrent();
}

// Acts on the change out of kSingleInjection, not on a state. From kSingleInjection to kIdle it
// goes on; from kIdle to kIdle, or while the injection still runs, it returns, so further idle
// statuses do not repeat the action.
void CExpressDlgBar::OnRunFinished(const SystemStatus* status, const SystemStatus* previous)
{
    if (status == nullptr || previous == nullptr)
        return;
    if (previous->runState != SystemStatus::kSingleInjection ||
        status->runState == SystemStatus::kSingleInjection)
        return;
    if (stoppedBeforeItRan(*status, *previous))
        return;
    const ShellApp* app = ShellApp::Get();
    if (app == nullptr)
        return;
    // If both options are on, the review wins and no report is made.
    if (app->ReviewsAfterRun())
        reviewInjections(m_acquiredIds);
    else if (app->ReportsAfterRun())
        reportChromatograms(m_acquiredIds, status->methodName);
}

// A value of 0.0 is shown, while -1.0 hides the control and leaves its old text in place until a
// value of 0 or more arrives.
void CExpressDlgBar::showValue(UINT id, kw::res::StringId format, double value)
{
    CWnd* text = GetDlgItem(id);
    if (text == nullptr)
        return;
    if (value >= 0.0)
        text->SetWindowText(Resources::format(format, value));
    text->ShowWindow(value >= 0.0 ? SW_SHOW : SW_HIDE);
}
