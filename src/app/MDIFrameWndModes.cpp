// Mode switching of the main frame: the mode commands and the navigation links, the save questions on
// leaving a mode, and the review-side windows.
#include "MDIFramePreferences.h"
#include "MDIFrameWnd.h"
#include "TolvaneApp.h"

#include <acquisition/CMainFrame.h>
#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <dialogs/CMseditView.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CDockState.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CView.h>
#include <methods/InstrumentEditorDoc.h>
#include <methods/InstrumentEditorMainFrame.h>
#include <model/data/Method.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <project/tables/ProjectBaseTableView.h>
#include <report/CRptDoc.h>
#include <report/ReportFrame.h>
#include <resources/admin_ids.h>
#include <resources/app_ids.h>
#include <resources/backup_ids.h>
#include <resources/review_ids.h>
#include <resources/reviewlayout_ids.h>
#include <resources/switching_ids.h>
#include <review/CProcMethWnd.h>
#include <review/MethSetFrame.h>
#include <review/PatternMatchFrame.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/results/CalibFrame.h>
#include <review/results/ResultFrame.h>
#include <review/spectra/MassAnalysisFrame.h>
#include <review/views/ExtractFrame.h>
#include <review/views/Plot3DFrame.h>
#include <review/views/TreeDBar.h>
#include <run/CDrummelinDoc.h>
#include <run/RunSamplesHints.h>

namespace {

// Holds a window's painting while its layout is put back, and gives it back however the switch ends: a
// window left unpainted shows blank behind the next dialog.
class RedrawPause
{
public:
    // A null window is allowed and makes the pause do nothing, which is the case when a mode is
    // entered before its frame exists.
    explicit RedrawPause(CWnd* window) : m_window(window)
    {
        if (window != nullptr)
            window->SendMessage(WM_SETREDRAW, FALSE);
    }
    // Asks the guard for the window again instead of relying on the pointer given at the start,
    // because the code run during the pause may have changed the windows.
    ~RedrawPause()
    {
        if (CWnd* window = m_window.get())
            window->SendMessage(WM_SETREDRAW, TRUE);
    }
    // A copy would switch painting back on when it is destroyed, while the first pause is still
    // meant to hold.
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    CWnd::Guard m_window;
};

ReviewDoc* reviewDoc()
{
    return TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetReviewDocument() : nullptr;
}

// The run-samples frame's layout is stored per system and node.

// Commands that a mode's own frame handles once the mode is entered: the main frame enters the mode and
// sends the command once more. While it is being sent again the main frame does not take it itself.
bool g_resending = false;

} // namespace

// Null gives false, so the result of MDIGetActive() can be passed without a test. IsKindOf also
// accepts classes derived from the listed ones. The report and mass-analysis frames are not named
// here; the report has its own branch in CanLeaveCurrentMode.
bool MDIFrameWnd::IsReviewSideFrame(const CWnd* child)
{
    return child != nullptr &&
           (child->IsKindOf(RUNTIME_CLASS(ExtractFrame)) || child->IsKindOf(RUNTIME_CLASS(CalibFrame)) ||
            child->IsKindOf(RUNTIME_CLASS(ResultFrame)) || child->IsKindOf(RUNTIME_CLASS(MethSetFrame)) ||
            child->IsKindOf(RUNTIME_CLASS(PatternMatchFrame)) ||
            child->IsKindOf(RUNTIME_CLASS(Plot3DFrame)) || child->IsKindOf(RUNTIME_CLASS(CProcMethWnd)));
}

// A plain ON_COMMAND handler is not told which command it serves. The macros write the id into a
// lambda without captures, so that several commands can share one method that takes the id.
#define KW_REVIEW_SIDE(id) ON_COMMAND(id, [](MDIFrameWnd* f) { f->OnReviewSideCommand(id); })
#define KW_EDITOR_LINK(id) ON_COMMAND(id, [](MDIFrameWnd* f) { f->OnInstrumentEditorLink(id); })

// The two range entries cover each id between their ends, so those ids must stay consecutive: an
// unrelated command numbered between ID_RUN_SAMPLES and ID_RUN_SAMPLES_PLOTS would be taken for a
// run-samples link. A new review-side window needs a KW_REVIEW_SIDE entry here as well as a case
// in OnReviewSideCommand.
BEGIN_MESSAGE_MAP(MDIFrameWnd, CMDIFrameWnd)
ON_COMMAND(ID_SAVE_PREFERENCES_NOW, [](MDIFrameWnd* f) { mainprefs::SavePreferencesNow(*f); })
ON_COMMAND(ID_RESET_PREFERENCES, [](MDIFrameWnd*) { mainprefs::ResetPreferences(); })
ON_UPDATE_COMMAND_UI(ID_RESET_PREFERENCES,
                     [](MDIFrameWnd*, CCmdUI* ui) { mainprefs::UpdateResetPreferences(ui); })
ON_WM_CREATE()
ON_WM_SHOWWINDOW()
ON_WM_TIMER()
ON_WM_SIZE()
ON_COMMAND(ID_SPLIT_REVIEW_METHOD, &MDIFrameWnd::OnToggleReviewMethodSplit)
ON_UPDATE_COMMAND_UI(ID_SPLIT_REVIEW_METHOD, &MDIFrameWnd::OnUpdateReviewMethodSplit)
ON_COMMAND(ID_SPLIT_MASS_ANALYSIS, &MDIFrameWnd::OnToggleMassAnalysisSplit)
ON_UPDATE_COMMAND_UI(ID_SPLIT_MASS_ANALYSIS, &MDIFrameWnd::OnUpdateMassAnalysisSplit)
ON_COMMAND(ID_TOGGLE_ACQUISITION_BAR, &MDIFrameWnd::OnToggleInstrumentBar)
ON_COMMAND(ID_CLOSE_REVIEW_WINDOWS, &MDIFrameWnd::OnCloseReviewWindows)
ON_COMMAND(ID_BROWSE_PROJECT, &MDIFrameWnd::OnBrowseProjectCommand)
ON_COMMAND(ID_PROJECT_PROPERTIES, &MDIFrameWnd::OnProjectProperties)
ON_COMMAND(ID_SYSTEM_PROPERTIES, &MDIFrameWnd::OnSystemProperties)
ON_UPDATE_COMMAND_UI(ID_SYSTEM_PROPERTIES, &MDIFrameWnd::OnUpdateSystemProperties)
ON_COMMAND(ID_BACKUP_PROJECT, &MDIFrameWnd::OnBackupProject)
ON_UPDATE_COMMAND_UI(ID_BACKUP_PROJECT, &MDIFrameWnd::OnUpdateBackupProject)
ON_COMMAND(ID_RESTORE_PROJECT, &MDIFrameWnd::OnRestoreProject)
ON_UPDATE_COMMAND_UI(ID_RESTORE_PROJECT, &MDIFrameWnd::OnUpdateRestoreProject)
ON_COMMAND(ID_NEW_PROJECT, &MDIFrameWnd::OnNewProject)
ON_UPDATE_COMMAND_UI(ID_NEW_PROJECT, &MDIFrameWnd::OnUpdateNewProject)
ON_COMMAND(ID_USER_PROPERTIES, &MDIFrameWnd::OnUserProperties)
ON_COMMAND(ID_NEW_SYSTEM, &MDIFrameWnd::OnNewSystem)
ON_UPDATE_COMMAND_UI(ID_NEW_SYSTEM, &MDIFrameWnd::OnUpdateAlwaysEnabled)
ON_COMMAND(ID_MANAGE_PROJECTS, &MDIFrameWnd::OnManageProjects)
ON_COMMAND(ID_MANAGE_USERS, &MDIFrameWnd::OnManageUsers)
ON_COMMAND(ID_MANAGE_SYSTEMS, &MDIFrameWnd::OnManageSystems)
ON_COMMAND(ID_CONFIGURATION_MANAGER_VIEW, &MDIFrameWnd::OnConfigurationManagerView)
ON_UPDATE_COMMAND_UI(ID_CONFIGURATION_MANAGER_VIEW, &MDIFrameWnd::OnUpdateAlwaysEnabled)
ON_COMMAND(ID_CONFIGURATION_MANAGER, &MDIFrameWnd::OnConfigurationManager)
ON_UPDATE_COMMAND_UI(ID_USER_PROPERTIES, &MDIFrameWnd::OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_METHOD_SET, &MDIFrameWnd::OnUpdateMethodSetPane)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_METHOD, &MDIFrameWnd::OnUpdateMethodPane)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_PROCESSING, &MDIFrameWnd::OnUpdateProcessingPane)
ON_COMMAND(ID_ARRANGE_REVIEW_BARS, &MDIFrameWnd::ArrangeReviewFrameBars)
ON_COMMAND(ID_RESET_LOCAL_SYSTEM, &MDIFrameWnd::OnResetLocalSystem)
ON_UPDATE_COMMAND_UI(ID_RESET_LOCAL_SYSTEM, &MDIFrameWnd::OnUpdateResetLocalSystem)
ON_COMMAND(ID_REVIEW_MODE, &MDIFrameWnd::OnReviewMode)
ON_COMMAND(ID_REVIEW_WINDOW, &MDIFrameWnd::OnReviewWindowCommand)
ON_COMMAND_RANGE(ID_RUN_SAMPLES, ID_RUN_SAMPLES_PLOTS, &MDIFrameWnd::OnRunSamplesLink)
KW_EDITOR_LINK(ID_EDIT_METHOD_SETS)
KW_EDITOR_LINK(ID_EDIT_INSTRUMENT_METHODS)
KW_EDITOR_LINK(ID_EDIT_PROCESSING_METHODS)
KW_EDITOR_LINK(ID_NEW_METHOD_SET)
KW_EDITOR_LINK(ID_NEW_INSTRUMENT_METHOD)
KW_EDITOR_LINK(ID_NEW_PROCESSING_METHOD)
KW_REVIEW_SIDE(ID_RESULTS_WINDOW)
KW_REVIEW_SIDE(ID_PROCESSING_METHOD_WINDOW)
KW_REVIEW_SIDE(ID_CALIBRATION_WINDOW)
KW_REVIEW_SIDE(ID_METHOD_SET_WINDOW)
KW_REVIEW_SIDE(ID_MASS_ANALYSIS_WINDOW)
KW_REVIEW_SIDE(ID_PATTERN_MATCH_WINDOW)
KW_REVIEW_SIDE(ID_PLOT3D_WINDOW)
ON_UPDATE_COMMAND_UI(ID_BROWSE_PROJECT, &MDIFrameWnd::OnUpdateBrowseProject)
ON_UPDATE_COMMAND_UI(ID_REVIEW_MODE, &MDIFrameWnd::OnUpdateReviewMode)
ON_UPDATE_COMMAND_UI(ID_REVIEW_WINDOW, &MDIFrameWnd::OnUpdateReviewCommand)
ON_UPDATE_COMMAND_UI(ID_RESULTS_WINDOW, &MDIFrameWnd::OnUpdateReviewCommand)
ON_UPDATE_COMMAND_UI(ID_PROCESSING_METHOD_WINDOW, &MDIFrameWnd::OnUpdateReviewCommand)
ON_UPDATE_COMMAND_UI(ID_CALIBRATION_WINDOW, &MDIFrameWnd::OnUpdateReviewCommand)
ON_UPDATE_COMMAND_UI(ID_PLOT3D_WINDOW, &MDIFrameWnd::OnUpdateReviewCommand)
ON_UPDATE_COMMAND_UI(ID_METHOD_SET_WINDOW, &MDIFrameWnd::OnUpdateReviewCommand)
ON_UPDATE_COMMAND_UI(ID_PATTERN_MATCH_WINDOW, &MDIFrameWnd::OnUpdateReviewCommand)
ON_UPDATE_COMMAND_UI(ID_MASS_ANALYSIS_WINDOW, &MDIFrameWnd::OnUpdateMassAnalysis)
ON_UPDATE_COMMAND_UI_RANGE(ID_RUN_SAMPLES, ID_RUN_SAMPLES_PLOTS, &MDIFrameWnd::OnUpdateRunSamplesLink)
ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_INSTRUMENT_METHODS, ID_EDIT_METHOD_SETS,
                           &MDIFrameWnd::OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI(ID_NEW_METHOD_SET, &MDIFrameWnd::OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI(ID_NEW_INSTRUMENT_METHOD, &MDIFrameWnd::OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI(ID_NEW_PROCESSING_METHOD, &MDIFrameWnd::OnUpdateAlwaysEnabled)
ON_MESSAGE(CRptDoc::kEditMethodMessage,
           [](MDIFrameWnd* f, WPARAM, LPARAM) { return f->OnReportRequest(CRptDoc::kEditMethodMessage); })
// The report's kept preview and the review's deferred ReviewData share the message; the review marks its own.
ON_MESSAGE(CRptDoc::kPreviewMessage,
           [](MDIFrameWnd* f, WPARAM w, LPARAM) {
               if (w == ReviewDoc::kPendingDataRequest) {
                   if (ReviewDoc* review = TolvaneApp::GetApp()->GetReviewDocument())
                       review->LoadPendingData();
                   return LRESULT(0);
               }
               return f->OnReportRequest(CRptDoc::kPreviewMessage);
           })
END_MESSAGE_MAP()

// ---- common steps

CFrameWnd* MDIFrameWnd::CreateFrameForDocument(CDocument* pDocument, CDocTemplate* pTemplate)
{
    if (pDocument == nullptr || pTemplate == nullptr) {
        return nullptr;
    }
    CFrameWnd* frame = pTemplate->CreateNewFrame(pDocument, MDIGetActive());
    if (frame != nullptr) {
        // The order counts: the frame must exist before its views get their initial update, and
        // the document is told of its changed views last, when the new one is ready.
        pTemplate->InitialUpdateFrame(frame, pDocument, TRUE);
        pDocument->OnChangedViewList();
    }
    return frame;
}

// Chooses the question by the child window in front, not by m_nCurrentMode, which Ask and
// ShowReportMode have already set to the mode being entered. With no child active the answer is
// false.
bool MDIFrameWnd::CanLeaveCurrentMode()
{
    CMDIChildWnd* active = MDIGetActive();
    if (active == nullptr) {
        return false;
    }
    TolvaneApp* application = TolvaneApp::GetApp();
    if (IsReviewSideFrame(active)) {
        ReviewDoc* review = reviewDoc();
        // A zero from PromptSaveChanges means the user wants to stay. Without a review document
        // there is nothing to save and the mode may be left.
        return review == nullptr || review->PromptSaveChanges(false) != 0;
    }
    if (active->IsKindOf(RUNTIME_CLASS(ReportFrame))) {
        CRptDoc* report = application != nullptr ? application->GetReportDocument() : nullptr;
        return report == nullptr || report->SaveModified() != FALSE;
    }
    if (active->IsKindOf(RUNTIME_CLASS(InstrumentEditorMainFrame))) {
        InstrumentEditorDoc* editor =
            application != nullptr ? application->GetInstrumentEditorDocument() : nullptr;
        if (editor != nullptr && !editor->SaveModified()) {
            return false;
        }
        // Reached after the editor's save question has been settled. The methods may have changed
        // there, so the run document's views are told to reload their compatibility; a cancelled
        // question returns above and sends nothing.
        if (CDrummelinDoc* run = application != nullptr ? application->GetSampleRunDocument() : nullptr) {
            run->NotifyViews(nullptr, runhint::kReloadCompatibility, nullptr);
        }
        return true;
    }
    // Leaving the run-samples window raises no question, but its frame preferences are stored on
    // the way out.
    if (active->IsKindOf(RUNTIME_CLASS(CMainFrame))) {
        if (CMainFrame* run = CMainFrame::Instance()) {
            run->SaveFramePrefs(false);
        }
    }
    return true;
}

// Clears both flags first, because the hint to the review views is built from them. The flags are
// cleared even when there is no review document to tell.
void MDIFrameWnd::ResetSplits()
{
    m_splits[0] = false;
    m_splits[1] = false;
    if (ReviewDoc* review = reviewDoc()) {
        review->UpdateAllViews(nullptr, reviewhint::kSplitLayouts,
                               reviewhint::SplitLayouts{m_splits[0], m_splits[1]});
    }
}

// The common gate of the run-samples, project and editor modes. When the user chooses to stay, the
// navigation bar has already moved its highlight to the clicked link, so the previous link is put
// back.
bool MDIFrameWnd::Ask(int mode)
{
    m_nCurrentMode = mode;
    if (CanLeaveCurrentMode()) {
        return true;
    }
    m_wndNavBar.RestorePreviousLink();
    return false;
}

// `document` serves just the branch with an existing frame. In the other branch the template makes
// its own document, which is why callers fetch the document from the application again afterwards
// instead of reusing the pointer they passed.
void MDIFrameWnd::FindOrCreate(CFrameWnd* frame, CDocument* document, CDocTemplate* pTemplate)
{
    if (frame != nullptr) {
        // The cast gives null for a null document or one of another class, and the master document
        // is then null too.
        MDocument::masterDocument = dynamic_cast<MDocument*>(document);
        frame->ActivateFrame(SW_MAXIMIZE);
        return;
    }
    if (pTemplate == nullptr) {
        return;
    }
    // A null path asks the template for a new, empty document with its frame. That frame is then
    // taken to be the active child and maximised like the others.
    pTemplate->OpenDocumentFile(nullptr, TRUE);
    if (CMDIChildWnd* child = MDIGetActive()) {
        child->ActivateFrame(SW_MAXIMIZE);
    }
}

void MDIFrameWnd::SelectLinkOf(int command)
{
    m_wndNavBar.SelectLink(m_wndNavBar.GetLinks().FindByCommand(command));
}

// Puts the connected system's name into the document's title. Without a run document, or for a
// document that is not an MDocument, the title stays as it was.
void MDIFrameWnd::TitleWithSystem(CDocument* document)
{
    CDrummelinDoc* run =
        TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetSampleRunDocument() : nullptr;
    if (auto* doc = dynamic_cast<MDocument*>(document); doc != nullptr && run != nullptr) {
        doc->SetItemText(run->systemName);
    }
}

void MDIFrameWnd::ShowCompanion(bool show)
{
    ReviewDoc* review = reviewDoc();
    if (review == nullptr || review->companionView == nullptr) {
        return;
    }
    // The remembered view has since been attached to another document. It is forgotten, so that
    // switching modes does not show or hide a window that no longer belongs to the review.
    if (review->companionView->GetDocument() != review) {
        review->companionView = nullptr;
        return;
    }
    if (CFrameWnd* frame = review->companionView->GetParentFrame()) {
        frame->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

// ---- modes

bool MDIFrameWnd::ShowRunSamples()
{
    return ActivateRunSamplesFrame();
}

bool MDIFrameWnd::ActivateRunSamplesFrame()
{
    TolvaneApp* application = TolvaneApp::GetApp();
    if (application == nullptr || !Ask(ModeRunSamples)) {
        return false;
    }
    CFrameWnd* frame = FindRunSamplesFrame();
    // A named object that lives until the method returns, so painting stays off through the
    // activation and the layout restore below. When the frame is yet to be created, `frame` is
    // null and nothing is paused.
    const RedrawPause pause(frame);
    FindOrCreate(frame, application->GetSampleRunDocument(), application->m_pRunSamplesTemplate);
    FixMenuTexts();
    SelectLinkOf(ID_RUN_SAMPLES);
    TitleWithSystem(application->GetSampleRunDocument());
    // Comes after FindOrCreate, since the frame must exist; the method looks it up again and so
    // also finds one created just now.
    RestoreRunSamplesLayout();
    return true;
}

void MDIFrameWnd::RestoreRunSamplesLayout()
{
    CDrummelinDoc* run = TolvaneApp::GetApp()->GetSampleRunDocument();
    CFrameWnd* frame = FindRunSamplesFrame();
    if (run == nullptr || frame == nullptr) {
        return;
    }
    // The stored positions go in first. The dock state is read from the frame after that, so it
    // already contains them and the loop changes nothing but the visibility of one bar.
    Pref::RestoreWindowPositions(frame, 7, CMainFrame::LayoutKey(run->systemName, run->node));
    CDockState state;
    frame->GetDockState(state);
    for (CControlBarInfo& info : state.m_arrBarInfo) {
        // With the toggle highlighted, `m_bVisible` becomes false and the bar is hidden; with it
        // not highlighted, the bar shows, whatever the stored layout said.
        if (info.m_nBarID == 0xE804) {
            // The acquisition bar follows the navigation bar's show-or-hide toggle.
            info.m_bVisible = !m_wndNavBar.IsToggleHighlighted();
        }
    }
    // `state` is a copy, so the changed visibility takes effect only when it is handed back here.
    frame->SetDockState(state);
}

bool MDIFrameWnd::OnBrowseProject()
{
    ResetSplits();
    if (!Ask(ModeProject)) {
        return false;
    }
    // Cleared after the user has agreed to leave the old mode; a refusal returns above and leaves
    // the flag as it was.
    ProjectLogOnPending = false;
    TolvaneApp* application = TolvaneApp::GetApp();
    ProjectDoc* project = application != nullptr ? application->GetProjectDocument() : nullptr;
    // Without an application both the document and the template are null, and FindOrCreate then
    // does nothing unless a project frame exists.
    FindOrCreate(FindProjectFrame(), project,
                 application != nullptr ? application->m_pProjectTemplate : nullptr);
    FixMenuTexts();
    SelectLinkOf(ID_BROWSE_PROJECT);
    TitleWithSystem(application != nullptr ? application->GetProjectDocument() : nullptr);
    ShowCompanion(false);
    return true;
}

void MDIFrameWnd::OnBrowseProjectCommand()
{
    OnBrowseProject();
}

bool MDIFrameWnd::ShowReportWindow()
{
    return ShowReportMode();
}

// Answers busy before any window is switched, so a report at work is not disturbed by the request.
// A refused mode change and a missing document both answer 0.
LRESULT MDIFrameWnd::OnReportRequest(UINT message)
{
    TolvaneApp* application = TolvaneApp::GetApp();
    CRptDoc* report = application != nullptr ? application->GetReportDocument() : nullptr;
    if (report != nullptr && report->IsBusy())
        return CRptDoc::kBusy;
    if (!ShowReportWindow())
        return 0;
    // `application` cannot be null here, because ShowReportMode returns false without one. The
    // document is fetched again since entering the mode may have created it.
    report = application->GetReportDocument();
    return report != nullptr ? report->RunPendingRequest(message) : 0;
}

// Puts the question itself instead of through Ask, so a refusal leaves the navigation bar's
// highlight untouched.
bool MDIFrameWnd::ShowReportMode()
{
    ResetSplits();
    m_nCurrentMode = ModeReport;
    if (!CanLeaveCurrentMode()) {
        return false;
    }
    TolvaneApp* application = TolvaneApp::GetApp();
    if (application == nullptr) {
        return false;
    }
    // OnReviewMode reads this flag: while it is false, the review link leads back to a report that
    // has pages, even if review data is loaded.
    application->m_reviewSide = false;
    FindOrCreate(FindReportFrame(), application->GetReportDocument(), application->m_pReportTemplate);
    FixMenuTexts();
    // The report has no link of its own and shares the review link, as OnUpdateReviewMode also
    // assumes.
    SelectLinkOf(ID_REVIEW_MODE);
    TitleWithSystem(application->GetReportDocument());
    ShowCompanion(false);
    return true;
}

bool MDIFrameWnd::ShowInstrumentEditor()
{
    return ActivateInstrumentEditor();
}

bool MDIFrameWnd::ActivateInstrumentEditor()
{
    // With the review/method split on, the processing method window is brought to the front first.
    // It is a review-side window, so the Ask below then puts the review document's save question.
    if (m_splits[0]) {
        m_splits[0] = false;
        OnReviewSideCommand(ID_PROCESSING_METHOD_WINDOW);
    }
    m_splits[1] = false;
    if (ReviewDoc* review = reviewDoc()) {
        review->UpdateAllViews(nullptr, reviewhint::kSplitLayouts,
                               reviewhint::SplitLayouts{m_splits[0], m_splits[1]});
    }
    if (!Ask(ModeInstrumentEditor)) {
        return false;
    }
    TolvaneApp* application = TolvaneApp::GetApp();
    if (application == nullptr) {
        return false;
    }
    FindOrCreate(FindInstrumentEditorFrame(), application->GetInstrumentEditorDocument(),
                 application->m_pInstrumentEditorTemplate);
    FixMenuTexts();
    SelectLinkOf(ID_EDIT_METHOD_SETS);
    TitleWithSystem(application->GetInstrumentEditorDocument());
    ShowCompanion(false);
    return true;
}

// Enters the editor mode, then sends the same command again so that the editor's frame, now the
// active child, can carry it out. For ID_NEW_METHOD_SET the first pass opens the editor and the
// second reaches the editor's own handler.
void MDIFrameWnd::OnInstrumentEditorLink(UINT nID)
{
    // If the active child does not take the repeated command, it comes back to this handler.
    // Returning here stops it from being sent round without end.
    if (g_resending) {
        return;
    }
    if (ActivateInstrumentEditor()) {
        g_resending = true;
        // Must be SendMessage: it returns after the command has been handled, so g_resending is
        // true for exactly that time. A posted message would arrive after the flag had been
        // cleared.
        SendMessage(WM_COMMAND, nID, 0);
        g_resending = false;
    }
}

// The same two passes as for the editor links. The range entry in the message map supplies the
// clicked id, so one method serves the whole group. Both methods share g_resending, so neither
// takes a command while the other is sending one.
void MDIFrameWnd::OnRunSamplesLink(UINT nID)
{
    if (g_resending) {
        return;
    }
    if (ActivateRunSamplesFrame()) {
        g_resending = true;
        SendMessage(WM_COMMAND, nID, 0);
        g_resending = false;
    }
}

// Shows the review window without asking the mode in front whether it may be left, and without
// changing m_nCurrentMode.
bool MDIFrameWnd::OnReviewWindow()
{
    TolvaneApp* application = TolvaneApp::GetApp();
    if (application == nullptr) {
        return false;
    }
    // OnReviewSideCommand clears both split flags. If both were on, the first call shows the
    // processing method window and leaves m_splits[1] false, so the second call does not happen.
    if (m_splits[0]) {
        OnReviewSideCommand(ID_PROCESSING_METHOD_WINDOW);
    }
    if (m_splits[1]) {
        OnReviewSideCommand(ID_MASS_ANALYSIS_WINDOW);
    }
    application->m_reviewSide = true;
    FindOrCreate(FindReviewFrame(), application->GetReviewDocument(), application->m_pReviewTemplate);
    // The splitter positions are loaded once in the life of the main frame, so a later visit keeps
    // what the user has set since. The flag is set only after the frame was found, so a failed
    // first attempt is repeated at the next visit.
    if (!m_reviewSplittersLoaded) {
        if (auto* review = dynamic_cast<ExtractFrame*>(FindReviewFrame())) {
            review->LoadSplitterPrefs();
            m_reviewSplittersLoaded = true;
        }
    }
    FixMenuTexts();
    SelectLinkOf(ID_REVIEW_MODE);
    TitleWithSystem(application->GetReviewDocument());
    ShowCompanion(true);
    return true;
}

void MDIFrameWnd::OnReviewWindowCommand()
{
    OnReviewWindow();
}

// Marks the review's methods as being edited by the current user. Untitled ones are passed over,
// and without a review document or a context nothing is marked.
void MDIFrameWnd::MarkReviewMethodsForEdit()
{
    ReviewDoc* review = reviewDoc();
    const ProjectContext* context = ProjectContext::Current();
    if (review == nullptr || context == nullptr) {
        return;
    }
    for (Method* method : review->MethodsForEdit()) {
        if (!ReviewDoc::IsUntitledMethodName(method->GetName())) {
            method->MarkForEdit(context->UserName());
        }
    }
}

// Decides where the review link leads. Coming from the project with rows selected, it reports or
// reviews the selection. Otherwise it returns to a report with pages, to the project when no
// review data is loaded, or to the review window.
void MDIFrameWnd::OnReviewMode()
{
    TolvaneApp* application = TolvaneApp::GetApp();
    if (application == nullptr) {
        return;
    }
    ReviewDoc* review = application->GetReviewDocument();
    ProjectDoc* project = application->GetProjectDocument();
    ProjectBaseTableView* table = project != nullptr ? ProjectSelectionView() : nullptr;
    bool selection = false;
    if (table != nullptr) {
        // Fills the project document's `selectedIds`, which the next line reads. `table` is
        // non-null only with a project document, so `project` needs no test of its own.
        table->CollectSelectedIds(false);
        selection = !project->selectedIds.empty();
    }
    // Looks at the previous link as well as the current one, so the choice also holds when the
    // highlight has already moved off the project.
    const bool fromProject = m_wndNavBar.GetCurrentLink().command == ID_BROWSE_PROJECT ||
                             m_wndNavBar.GetPreviousLink().command == ID_BROWSE_PROJECT;
    // `selection` can be true only when `table` was found, so the table calls in this branch need
    // no null test.
    if (fromProject && selection) {
        const int type = table->GetViewType();
        // View type 20 is looked up as if it were type 5; the other types go to the conversion
        // unchanged.
        const int dbClass = ViewFilterTypeToDbClass(type == 20 ? 5 : type);
        // Selections of these classes go to the report instead of the review. The early return
        // also skips the title and companion steps at the end, which belong to the review.
        if (dbClass == 4 || dbClass == 21 || dbClass == 51) {
            table->ReportSelection();
            return;
        }
        // Runs before ReviewSelection, while the methods of the earlier review are still the
        // loaded ones.
        if (ReviewHasLoadedData()) {
            MarkReviewMethodsForEdit();
        }
        table->ReviewSelection(true);
    } else {
        CRptDoc* report = application->GetReportDocument();
        // With 3 report pages and m_reviewSide false, the report is shown. With m_reviewSide true
        // it is shown only if no review data is loaded; otherwise the review window was the last
        // one used and is preferred.
        if (report != nullptr && report->NumPages() > 0 &&
            (!application->m_reviewSide || !ReviewHasLoadedData())) {
            ShowReportWindow();
            return;
        }
        if (!ReviewHasLoadedData()) {
            OnBrowseProject();
            return;
        }
        // For these loaded classes the navigator bar is made visible before the review window
        // comes to the front. On a first visit the frame does not exist yet and the step is
        // skipped.
        if (review != nullptr &&
            (review->m_eLoadedClass == 18 || review->m_eLoadedClass == 20 || review->m_eLoadedClass == 21)) {
            if (TreeDBar* navigator = review->GetNavigatorBar();
                navigator != nullptr && FindReviewFrame() != nullptr) {
                FindReviewFrame()->ShowControlBar(navigator, TRUE, FALSE);
            }
        }
        OnReviewWindow();
        MarkReviewMethodsForEdit();
    }
    // Reached by the two paths that end in the review. The report and project paths have returned
    // above, after setting their own title and hiding the companion.
    TitleWithSystem(review);
    ShowCompanion(true);
}

// ---- review-side windows

void MDIFrameWnd::OnReviewSideCommand(UINT nID)
{
    TolvaneApp* application = TolvaneApp::GetApp();
    ReviewDoc* review = reviewDoc();
    if (application == nullptr) {
        return;
    }
    // Each review-side window is opened by itself, so the split layouts end here, before the frame
    // is looked up.
    ResetSplits();
    application->m_reviewSide = true;
    CFrameWnd* frame = nullptr;
    CDocTemplate* pTemplate = nullptr;
    // Each case pairs the finder with the template of the same window. A mismatched pair would
    // open a further window at each command, because the finder would not recognise the one
    // created before.
    switch (nID) {
    case ID_RESULTS_WINDOW:
        frame = FindResultsFrame();
        pTemplate = application->m_pResultsTemplate;
        break;
    case ID_PROCESSING_METHOD_WINDOW:
        frame = FindProcessingMethodFrame();
        pTemplate = application->m_pProcessingMethodTemplate;
        break;
    case ID_CALIBRATION_WINDOW:
        frame = FindCalibrationFrame();
        pTemplate = application->m_pCalibrationTemplate;
        break;
    case ID_METHOD_SET_WINDOW:
        frame = FindMethodSetFrame();
        pTemplate = application->m_pMethodSetTemplate;
        break;
    case ID_MASS_ANALYSIS_WINDOW:
        frame = FindMassAnalysisFrame();
        pTemplate = application->m_pMassAnalysisTemplate;
        break;
    case ID_PATTERN_MATCH_WINDOW:
        frame = FindPatternMatchFrame();
        pTemplate = application->m_pPatternMatchTemplate;
        break;
    case ID_PLOT3D_WINDOW:
        frame = FindPlot3DFrame();
        pTemplate = application->m_pPlot3DTemplate;
        break;
    default:
        return;
    }
    if (review == nullptr) {
        return;
    }
    if (nID == ID_PROCESSING_METHOD_WINDOW && frame != nullptr) {
        frame->ActivateFrame(SW_MAXIMIZE);
    }
    if (frame == nullptr) {
        if (nID == ID_PROCESSING_METHOD_WINDOW) {
            // A review view may veto the window (while it holds unsaved edits of its own).
            reviewhint::Query allow(1);
            // `allow` starts at 1 and travels by the hint to the review views; a view that sets it
            // to 0 stops the method before a frame is made. An existing window is not asked about
            // again.
            review->UpdateAllViews(nullptr, reviewhint::kValidateMethodFields, allow);
            if (allow.value == 0) {
                return;
            }
        }
        frame = CreateFrameForDocument(review, pTemplate);
        if (frame == nullptr) {
            return;
        }
        // These steps are for a window created just now. One that was found keeps its state and is
        // merely activated below.
        if (nID == ID_MASS_ANALYSIS_WINDOW) {
            if (auto* mass = dynamic_cast<MassAnalysisFrame*>(frame)) {
                mass->RefreshBars();
            }
        } else if (nID == ID_METHOD_SET_WINDOW) {
            if (auto* view = dynamic_cast<CMseditView*>(frame->GetActiveView())) {
                // Set before the two hints go out, so the new view already knows its role when
                // they reach it.
                view->m_bReviewMethodSet = 1;
            }
            review->UpdateAllViews(nullptr, reviewhint::kMethodSetWindow);
            review->UpdateAllViews(nullptr, reviewhint::kMethodSet, review->m_pMethSet.get());
        } else if (nID == ID_PROCESSING_METHOD_WINDOW) {
            // Done once, at creation. The condition further down leaves this window out, so
            // activating it later does not rearrange the bars.
            ArrangeReviewFrameBars();
        }
    }
    if (nID != ID_MASS_ANALYSIS_WINDOW) {
        FixMenuTexts();
    }
    frame->ActivateFrame(SW_MAXIMIZE);
    if (nID != ID_PLOT3D_WINDOW && nID != ID_PROCESSING_METHOD_WINDOW) {
        ArrangeReviewFrameBars();
    }
    RefreshExpressBars();
    if (nID == ID_PROCESSING_METHOD_WINDOW) {
        ShowCompanion(true);
    }
}

// A finder's null passes through dynamic_cast as null, so windows that are not open are skipped
// and the method may be called at any time. The 3D and mass-analysis windows take no part.
void MDIFrameWnd::ArrangeReviewFrameBars()
{
    if (auto* review = dynamic_cast<ExtractFrame*>(FindReviewFrame())) {
        review->ArrangeBars();
    }
    if (auto* results = dynamic_cast<ResultFrame*>(FindResultsFrame())) {
        results->ArrangeBars();
    }
    if (auto* method = dynamic_cast<CProcMethWnd*>(FindProcessingMethodFrame())) {
        method->ArrangeBars();
    }
    if (auto* calibration = dynamic_cast<CalibFrame*>(FindCalibrationFrame())) {
        calibration->ArrangeBars();
    }
    if (auto* methodSet = dynamic_cast<MethSetFrame*>(FindMethodSetFrame())) {
        methodSet->ArrangeBars();
    }
    if (auto* pattern = dynamic_cast<PatternMatchFrame*>(FindPatternMatchFrame())) {
        pattern->ArrangeBars();
    }
}

void MDIFrameWnd::RefreshExpressBars()
{
    // The last status again as its own predecessor: no bar takes it for the end of a run.
    TolvaneApp* app = TolvaneApp::GetApp();
    CDrummelinDoc* run = app != nullptr ? app->GetSampleRunDocument() : nullptr;
    // Before the first status arrives there is nothing to repeat, and the bars stay as they are.
    if (run == nullptr || !run->lastStatus) {
        return;
    }
    CExpressDlgBar::PushStatus(run->lastStatus.get(), run->lastStatus.get(), TRUE);
}

void MDIFrameWnd::RedrawActiveGauges() {}

// ---- update handlers

void MDIFrameWnd::OnUpdateBrowseProject(CCmdUI* pCmdUI)
{
    // The check mark follows the window in front rather than m_nCurrentMode, so it is also right
    // when a child was activated without a mode command.
    CMDIChildWnd* active = MDIGetActive();
    pCmdUI->SetCheck(active != nullptr && active->IsKindOf(RUNTIME_CLASS(ProjectMainFrame)));
}

// Review-side windows and the report share this link, so either one in front checks and enables
// it. From any other window the navigation bar's rules decide.
void MDIFrameWnd::OnUpdateReviewMode(CCmdUI* pCmdUI)
{
    CMDIChildWnd* active = MDIGetActive();
    if (IsReviewSideFrame(active) || (active != nullptr && active->IsKindOf(RUNTIME_CLASS(ReportFrame)))) {
        pCmdUI->SetCheck(TRUE);
        pCmdUI->Enable(TRUE);
        return;
    }
    pCmdUI->SetCheck(FALSE);
    bool allowed = false;
    // The answer comes in two parts, the return value and `allowed`; the link is enabled only when
    // the first is 1 and the second true.
    const int available =
        MFolderBar::IsLinkAvailable(ID_REVIEW_MODE, m_wndNavBar.GetCurrentCommand(), allowed);
    pCmdUI->Enable(available == 1 && allowed);
}

// Shared by the review window and six of the review-side windows. They are disabled while the
// review document is busy, so no window is opened on it in the middle of its work.
void MDIFrameWnd::OnUpdateReviewCommand(CCmdUI* pCmdUI)
{
    ReviewDoc* review = reviewDoc();
    pCmdUI->Enable(review != nullptr && !review->m_bBusy);
}

void MDIFrameWnd::OnUpdateMassAnalysis(CCmdUI* pCmdUI)
{
    ReviewDoc* review = reviewDoc();
    const ProjectContext* context = ProjectContext::Current();
    // The same test as for the other review windows, with one more condition: the context must
    // have option 5, so without a context the command is disabled.
    pCmdUI->Enable(review != nullptr && !review->m_bBusy && context != nullptr && context->HasOption(5));
}

// Serves the whole range of run-samples links, so they are enabled and disabled together,
// depending on whether the run document has a system's configuration.
void MDIFrameWnd::OnUpdateRunSamplesLink(CCmdUI* pCmdUI)
{
    CDrummelinDoc* run =
        TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetSampleRunDocument() : nullptr;
    pCmdUI->Enable(run != nullptr && run->config != nullptr);
}

// For commands that deal with missing conditions when they run: OnUserProperties, for one, reports
// that nobody is logged on.
void MDIFrameWnd::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
