/*
 * Runs the application from start to exit: it creates the document templates, brings up the main
 * frame, routes commands and decides whether the program may close. InitInstance creates the
 * templates first, then takes either the normal or the automation path; both end in ShowMainFrame
 * and FinishStartup, except for a start that closes at once. The document getters look up the
 * first document of a template, and the rest of the code works through them and m_pMainWnd.
 * Closing passes through SaveAllModified, which asks about other programs, then about documents,
 * and stores settings.
 */
#include "TolvaneApp.h"

#include "AboutDlg.h"
#include "HelpWindow.h"
#include "MDIFrameWnd.h"
#include "RunApp.h"

#include <acquisition/CExpressDlgBar.h>
#include <acquisition/CMainFrame.h>
#include <audit/results/ResultAuditView.h>
#include <base/data/AuditHeadCopy.h>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SysPolicyBase.h>
#include <base/ui/AcquisitionBarFrame.h>
#include <dialogs/CMseditView.h>
#include <dialogs/CustomPrograms.h>
#include <dialogs/LcIntFormView.h>
#include <dialogs/WorkingDialog.h>
#include <framework/core/FrameworkClock.h>
#include <framework/core/IncomingCallGate.h>
#include <framework/ui/automation/AutomationObject.h>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CPageSetupDialog.h>
#include <framework/ui/windows/MessageQueue.h>
#include <methods/InstrumentEditorDoc.h>
#include <methods/InstrumentEditorMainFrame.h>
#include <methods/WrapMethSetView.h>
#include <model/data/acquisition/KeptAuditHead.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectMainFrame.h>
#include <project/tables/ProjectBaseTableView.h>
#include <project/tables/ProjectCurveFormView.h>
#include <project/tables/TableFetch.h>
#include <report/CRptDoc.h>
#include <report/ReportFrame.h>
#include <report/ReportView.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <review/CProcMethWnd.h>
#include <review/MethSetFrame.h>
#include <review/PatternMatchFrame.h>
#include <review/ReviewDoc.h>
#include <review/results/CPeakTableView.h>
#include <review/results/CalibFrame.h>
#include <review/results/CalibPlotView.h>
#include <review/results/ResultFrame.h>
#include <review/spectra/MassAnalysisFrame.h>
#include <review/spectra/MassAnalysisPlotView.h>
#include <review/views/CChromView.h>
#include <review/views/ExtractFrame.h>
#include <review/views/FullPatternView.h>
#include <review/views/Plot3DFrame.h>
#include <review/views/ReviewPlotView3D.h>
#include <run/CDrummelinDoc.h>
#include <run/CTableView.h>

IMPLEMENT_DYNAMIC(TolvaneApp, MWinApp)

// The review-side window commands reach the main frame's handlers also when the application gets them.
#define KW_FORWARD_TO_FRAME(id) ON_COMMAND(id, [](TolvaneApp* app) { app->OnMainFrameCommand(id); })

BEGIN_MESSAGE_MAP(TolvaneApp, MWinApp)
ON_COMMAND(ID_APP_ABOUT, &TolvaneApp::OnAppAbout)
ON_COMMAND(ID_APP_PREFERENCES, &TolvaneApp::OnPreferences)
ON_COMMAND(ID_FILE_PAGE_SETUP, &TolvaneApp::OnFilePageSetupCommand)
ON_COMMAND(ID_SWITCH_PROJECT, &TolvaneApp::OnSwitchProject)
ON_COMMAND(ID_HELP, &TolvaneApp::OnContextHelp)
ON_COMMAND(IDC_ACQ_REPEAT, &TolvaneApp::OnRepeatLastAction)
ON_COMMAND_RANGE(CustomPrograms::FirstCommand, CustomPrograms::LastCommand, &TolvaneApp::OnCustomProgram)
KW_FORWARD_TO_FRAME(ID_RESULTS_WINDOW)
KW_FORWARD_TO_FRAME(ID_PROCESSING_METHOD_WINDOW)
KW_FORWARD_TO_FRAME(ID_CALIBRATION_WINDOW)
KW_FORWARD_TO_FRAME(ID_REVIEW_WINDOW)
KW_FORWARD_TO_FRAME(ID_PLOT3D_WINDOW)
KW_FORWARD_TO_FRAME(ID_METHOD_SET_WINDOW)
KW_FORWARD_TO_FRAME(ID_MASS_ANALYSIS_WINDOW)
KW_FORWARD_TO_FRAME(ID_PATTERN_MATCH_WINDOW)
END_MESSAGE_MAP()

void KestrawnCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    // Matches in any letter case, but only as a switch; the same word without a switch sign goes
    // to the base class. This branch skips the base ParseParam, so it calls ParseLast itself, or
    // the end of the command line would go unhandled when this is the last argument.
    if (bFlag && CString(pszParam).CompareNoCase("CloseAfterStart") == 0) {
        m_bCloseAfterStart = TRUE;
        ParseLast(bLast);
        return;
    }
    MCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

// Hands out callbacks that run later, so each one looks up its document or preference at the
// moment of the call and not here, where no document exists yet.
TolvaneApp::TolvaneApp() : MWinApp("Kestrawn")
{
    // The edition is the machine's choice; without one the workstation is the Tolvane edition.
    Environment::SetTolvane(Environment::MachineValue(QStringLiteral("Edition/Tolvane2"), true).toBool());
    // The three operations on other programs are held as function objects, and AskOtherPrograms
    // tests each one before calling it, so one that is not set is skipped.
    m_otherPrograms.count = [](const CString& server, const CString& user) {
        return automation::RunningObjectTable::CountAppsRunning(server, user, true, false);
    };
    m_otherPrograms.lock = [](const CString& server, const CString& user) {
        // The list exists only for the call; what is put in it is dropped and the caller learns
        // nothing of it.
        std::vector<CString> programs;
        automation::RunningObjectTable::LockAppsRunning(server, user, 1, programs);
    };
    m_otherPrograms.shutDown = [](const CString& server, const CString& user) {
        automation::RunningObjectTable::ShutDownAppsRunning(server, user);
    };
    // The review, report and editor windows carry the acquisition bar without linking it.
    AcquisitionBarFrame::RegisterBarMaker(&CExpressDlgBar::MakeForFrame);
    // The curves tab offers the curves of the preference mode.
    ProjectCurveFormView::preferenceMode = [this] { return std::optional<int>(PreferenceMode()); };
    // The project window opens no sample table of its own while the review shows one.
    ProjectBaseTableView::reviewSampleTableOpen = [this] {
        const ReviewDoc* review = GetReviewDocument();
        return review != nullptr && review->GetSampleTableView() != nullptr;
    };
    // The review opens its result audit viewer without linking the viewer's library.
    ReviewDoc::openResultAudit = [](ReviewDoc& review) -> CWnd* { return ResultAuditView::Open(review); };
}

// These hooks are static and outlive the object. Three of them capture this, so a call after
// destruction would go through a dead pointer if they were left set.
TolvaneApp::~TolvaneApp()
{
    Environment::SetTolvane(false);
    ProjectBaseTableView::reviewSampleTableOpen = nullptr;
    ProjectCurveFormView::preferenceMode = nullptr;
    ReviewDoc::processingPreference = nullptr;
    ReviewDoc::openResultAudit = nullptr;
}

// Null when there is no application object or it is of another class, so callers have to test the
// result.
TolvaneApp* TolvaneApp::GetApp()
{
    return dynamic_cast<TolvaneApp*>(AfxGetApp());
}

// ---- start-up

void TolvaneApp::CreateTemplates()
{
    // Returns a raw pointer that needs an owner or a registration: the first five templates go to
    // AddDocTemplate, the seven review-side ones into m_ownedTemplates.
    auto make = [](UINT id, const CRuntimeClass* doc, const CRuntimeClass* frame, const CRuntimeClass* view) {
        return new CMultiDocTemplate(id, doc, frame, view);
    };
    m_pReviewTemplate = make(ReviewTemplateId, RUNTIME_CLASS(ReviewDoc), RUNTIME_CLASS(ExtractFrame),
                             RUNTIME_CLASS(CChromView));
    m_pRunSamplesTemplate = make(RunSamplesTemplateId, RUNTIME_CLASS(CDrummelinDoc),
                                 RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTableView));
    m_pInstrumentEditorTemplate =
        make(InstrumentEditorTemplateId, RUNTIME_CLASS(InstrumentEditorDoc),
             RUNTIME_CLASS(InstrumentEditorMainFrame), RUNTIME_CLASS(WrapMethSetView));
    m_pProjectTemplate = make(ProjectTemplateId, RUNTIME_CLASS(ProjectDoc), RUNTIME_CLASS(ProjectMainFrame),
                              RUNTIME_CLASS(ObjectView));
    m_pReportTemplate =
        make(ReportTemplateId, RUNTIME_CLASS(CRptDoc), RUNTIME_CLASS(ReportFrame), RUNTIME_CLASS(ReportView));
    for (CMultiDocTemplate* registered :
         {m_pReviewTemplate, m_pRunSamplesTemplate, m_pInstrumentEditorTemplate, m_pProjectTemplate,
          m_pReportTemplate}) {
        AddDocTemplate(registered);
    }
    // The review-side windows: further frames on the review document, held by the application only.
    m_pCalibrationTemplate = make(CalibrationTemplateId, RUNTIME_CLASS(ReviewDoc), RUNTIME_CLASS(CalibFrame),
                                  RUNTIME_CLASS(CalibPlotView));
    m_pProcessingMethodTemplate = make(ProcessingMethodTemplateId, RUNTIME_CLASS(ReviewDoc),
                                       RUNTIME_CLASS(CProcMethWnd), RUNTIME_CLASS(LcIntFormView));
    m_pResultsTemplate = make(ResultsTemplateId, RUNTIME_CLASS(ReviewDoc), RUNTIME_CLASS(ResultFrame),
                              RUNTIME_CLASS(CPeakTableView));
    m_pMethodSetTemplate = make(MethodSetTemplateId, RUNTIME_CLASS(ReviewDoc), RUNTIME_CLASS(MethSetFrame),
                                RUNTIME_CLASS(CMseditView));
    m_pPatternMatchTemplate = make(PatternMatchTemplateId, RUNTIME_CLASS(ReviewDoc),
                                   RUNTIME_CLASS(PatternMatchFrame), RUNTIME_CLASS(FullPatternView));
    m_pPlot3DTemplate = make(Plot3DTemplateId, RUNTIME_CLASS(ReviewDoc), RUNTIME_CLASS(Plot3DFrame),
                             RUNTIME_CLASS(ReviewPlotView3D));
    m_pMassAnalysisTemplate = make(MassAnalysisTemplateId, RUNTIME_CLASS(ReviewDoc),
                                   RUNTIME_CLASS(MassAnalysisFrame), RUNTIME_CLASS(MassAnalysisPlotView));
    // A new review-side template has to be added to this list to be released with the application.
    // The loop runs over this list, here 0 to 6, so m_ownedTemplates needs at least as many
    // elements.
    CMultiDocTemplate* owned[] = {m_pProcessingMethodTemplate, m_pCalibrationTemplate, m_pResultsTemplate,
                                  m_pPatternMatchTemplate,     m_pPlot3DTemplate,      m_pMethodSetTemplate,
                                  m_pMassAnalysisTemplate};
    for (size_t i = 0; i < std::size(owned); ++i) {
        m_ownedTemplates[i].reset(owned[i]);
    }
}

// Returning FALSE ends the program without entering the message loop. The order matters: the
// command line decides whether the start is automated, and the templates must exist before the
// class factory or a start path opens a document through them.
BOOL TolvaneApp::InitInstance()
{
    ParseCommandLine(m_cmdInfo);
    // No file is ever opened or printed from the command line.
    m_cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    // Either switch is enough; the same test is repeated in FinishStartup for the identity.
    const bool automated = m_cmdInfo.m_bRunEmbedded || m_cmdInfo.m_bRunAutomated;
    if (automated && !automation::AutomationServer::Instance().IsAvailable()) {
        // Started by another program that cannot reach us: nothing to serve.
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    CWaitCursor wait;
    LoadStdProfileSettings(4);
    CreateTemplates();
    // Each request for an object opens a new review document and hands out its adaptor. The cast
    // also covers a failed open, since casting a null pointer gives null, and the factory then
    // answers null.
    automation::AutomationServer::Instance().RegisterClassFactory([this]() -> automation::DispatchAdaptor* {
        auto* object =
            dynamic_cast<automation::AutomationObject*>(m_pReviewTemplate->OpenDocumentFile(nullptr));
        return object != nullptr ? &object->Adaptor() : nullptr;
    });
    SetHelpFileName("kestrawn.chm");
    // Reads the member at each call, so the values that LoadPreferences brings in later are seen
    // although the hook is set before them.
    ReviewDoc::processingPreference = [this] { return m_preferences.acquisitionMode; };
    // A log-on judges the shared trail's end also by the copy this computer's acquisition server keeps.
    AuditHeadCopy::SetSource([](const SqlDatabaseLocation& location, AuditHead& out) {
        // The reason text is needed for the call only and is dropped; the log-on gets just the
        // result and the copy.
        QString why;
        return KeptAuditHead::Read(location, out, why);
    });
    if (Environment::IsTolvane2()) {
        // A starting value for this edition, set before either start path calls LoadPreferences.
        m_preferences.acquisitionMode = 0;
    }
    return (automated ? StartForAutomation() : StartNormally()) ? TRUE : FALSE;
}

// The frame is made first but kept hidden, because the client's log-on has to come before
// preferences are loaded and windows shown. Unlike the normal start, this path does not test the
// context afterwards.
bool TolvaneApp::StartForAutomation()
{
    auto* frame = new MDIFrameWnd;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        return false;
    }
    // Has to be set before the wait, since the working window takes it as its parent, and before
    // ShowMainFrame, which does nothing without it.
    m_pMainWnd = frame;
    frame->ShowWindow(SW_HIDE);

    WaitForClientLogOn();
    LoadPreferences();
    frame->ShowRunSamples();
    frame->UpdateWindow();
    ShowMainFrame();
    FinishStartup();
    return true;
}

// Waits by polling: each pass sleeps 10 ms and handles at most one message, so the client's calls
// are served while the start is held up. Returns the passes really made, which is fewer than
// StartupWaitPasses when a log-on shortens the wait.
int TolvaneApp::WaitForClientLogOn()
{
    WorkingDialog working(m_pMainWnd);
    working.Create(Resources::string(IDS_WAITING_FOR_CLIENT));
    // The window says the program waits, but what it waits for are the client's calls.
    const IncomingCallGate::Admit clientCalls;
    // At most two minutes for the client's log-on, then a little longer so that the client's first calls
    // are served before the frame shows.
    int passes = 0;
    bool raise = true;
    for (int pass = 0; pass < StartupWaitPasses; ++pass) {
        // The flag is raised by work done while messages are pumped and is cleared here, so one
        // log-on moves the counter once. Jumping ahead to StartupWaitAfterLogOn leaves only the
        // short rest of the wait. The maximum keeps a late log-on from setting the counter back
        // and making the wait longer.
        if (m_reviewLoggedOn) {
            m_reviewLoggedOn = false;
            pass = std::max(pass, StartupWaitAfterLogOn);
        }
        if (raise && working.GetSafeHwnd() != nullptr) {
            working.BringWindowToTop();
        }
        Sleep(10);
        // What a pumped message shows may cover the working window: it comes to the top again.
        raise = AfxPeekMessage() != FALSE;
        // The pump returns false when it has taken the quit message off the queue. It is posted
        // again because the main message loop needs it to end.
        if (raise && !AfxPumpMessage()) {
            PostQuitMessage(0);
        }
        // Zero leaves the wait count alone and puts the wait cursor back, which a handled message
        // may have changed.
        DoWaitCursor(0);
        ++passes;
    }
    if (working.GetSafeHwnd() != nullptr) {
        working.ShowWindow(SW_HIDE);
    }
    return passes;
}

// False at any step makes InitInstance end the program. The context is tested only after the
// review document has been opened, and preferences are loaded only once that test has passed.
bool TolvaneApp::StartNormally()
{
    auto* frame = new MDIFrameWnd;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        return false;
    }
    m_pMainWnd = frame;
    if (!ProcessShellCommand(m_cmdInfo)) {
        return false;
    }
    // This start returns before the review is opened, so it loads no preferences and does not
    // reach FinishStartup.
    if (m_cmdInfo.m_bCloseAfterStart) {
        frame->ShowWindow(SW_SHOW);
        // Posted, not sent: the close is handled once InitInstance has returned and the message
        // loop runs.
        frame->PostMessage(WM_CLOSE);
        return true;
    }
    m_pReviewTemplate->OpenDocumentFile(nullptr, TRUE);
    if (!HasUsableContext()) {
        return false;
    }
    LoadPreferences();
    frame->ShowRunSamples();
    frame->UpdateWindow();
    ShowMainFrame();
    FinishStartup();
    return true;
}

// Needs a context with both a schema and a user name whose state does not refuse the start. The
// null test comes first because the others read through the pointer.
bool TolvaneApp::HasUsableContext() const
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && !context->Schema().IsEmpty() && !context->UserName().IsEmpty() &&
           context->StateWord() != ProjectContext::RefuseToStart;
}

// Used by both start paths and does nothing if the main window is not an MDIFrameWnd. The hooks
// are installed before the frame is shown, so the user's first action already finds them.
void TolvaneApp::ShowMainFrame()
{
    auto* frame = dynamic_cast<MDIFrameWnd*>(m_pMainWnd);
    if (frame == nullptr) {
        return;
    }
    if (Environment::IsTolvane2()) {
        frame->LoadAccelTable(IDR_KESTRAWN_ACCEL);
    }
    frame->BringWindowToTop();
    // Loaded before the recorder is installed; the other way round, loading could replace an
    // action just recorded. The recorder stores at once and does not wait for the exit.
    m_lastAction.Load();
    CDrummelinDoc::SetLastActionRecorder([this](int kind, const CString& name) {
        m_lastAction.Set(kind, name);
        m_lastAction.Store();
    });
    MWinApp2::SetHelpOpener(&HelpWindow::Open);
    // The project document is looked up at each call, as it may not be open. A null sender means
    // that no view is left out of the update.
    CDrummelinDoc::SetRunningSetListener([this] {
        if (ProjectDoc* project = GetProjectDocument())
            project->UpdateAllViews(nullptr, projecthint::kSampleSetsChanged);
    });
    frame->ShowWindow(SW_RESTORE);
}

void TolvaneApp::FinishStartup()
{
    m_started = true;
    if (const ProjectContext* context = ProjectContext::Current()) {
        // Other programs of the user count, lock and shut down this one by its database server and user.
        const SqlConnection* shared = context->Shared();
        // AskOtherPrograms builds its server and user texts in the same way, with an empty server
        // when there is no shared connection. Change both together, or programs of the same user
        // will no longer match each other.
        automation::AutomationServer::Instance().SetIdentity(
            "Kestrawn", shared != nullptr ? CString(shared->GetServer().toUtf8().constData()) : CString(),
            context->UserName(), m_cmdInfo.m_bRunEmbedded || m_cmdInfo.m_bRunAutomated);
    }
    if (CDrummelinDoc* run = GetSampleRunDocument()) {
        // Without a system configuration the user is taken to the project browser first.
        if (!run->config) {
            if (auto* frame = dynamic_cast<MDIFrameWnd*>(m_pMainWnd)) {
                frame->OnBrowseProject();
            }
        }
        // The mode is set before ready, because RunSamplesReady answers true as soon as ready is
        // not zero.
        run->SetAcquisitionMode(PreferenceMode());
        run->ready = 1;
    }
}

// ---- documents

CDocument* TolvaneApp::FirstDocument(CDocTemplate* pTemplate) const
{
    // A null template gives null, so the getters below can be called before CreateTemplates has
    // run.
    return pTemplate != nullptr ? pTemplate->GetFirstDocument() : nullptr;
}

// Finds the document through the main review template only, though the review-side templates are
// made for the same class. Null when none is open, since the cast passes a null pointer on.
ReviewDoc* TolvaneApp::GetReviewDocument() const
{
    return dynamic_cast<ReviewDoc*>(FirstDocument(m_pReviewTemplate));
}

CDrummelinDoc* TolvaneApp::GetSampleRunDocument() const
{
    return dynamic_cast<CDrummelinDoc*>(FirstDocument(m_pRunSamplesTemplate));
}

InstrumentEditorDoc* TolvaneApp::GetInstrumentEditorDocument() const
{
    return dynamic_cast<InstrumentEditorDoc*>(FirstDocument(m_pInstrumentEditorTemplate));
}

ProjectDoc* TolvaneApp::GetProjectDocument() const
{
    return dynamic_cast<ProjectDoc*>(FirstDocument(m_pProjectTemplate));
}

CRptDoc* TolvaneApp::GetReportDocument() const
{
    return dynamic_cast<CRptDoc*>(FirstDocument(m_pReportTemplate));
}

// Stays false during the start, even with the document open, until FinishStartup sets ready.
bool TolvaneApp::RunSamplesReady() const
{
    const CDrummelinDoc* run = GetSampleRunDocument();
    return run != nullptr && run->ready != 0;
}

// The stored view pointer may belong to a window that has closed, so it is only compared with the
// views still in the document and not used to reach the view.
bool TolvaneApp::ProjectSampleTableOpen() const
{
    ProjectDoc* project = GetProjectDocument();
    if (project == nullptr || project->sampleTableView == nullptr)
        return false;
    // A closed window's view has left the document.
    for (POSITION position = project->GetFirstViewPosition(); position != nullptr;)
        if (project->GetNextView(position) == project->sampleTableView)
            return true;
    return false;
}

void TolvaneApp::CloseMainWindow()
{
    if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr) {
        // Posting lets the caller finish first; the close and its questions then run from the
        // message loop.
        m_pMainWnd->PostMessage(WM_CLOSE);
    }
}

void TolvaneApp::RefreshMainMenu()
{
    if (auto* frame = dynamic_cast<MDIFrameWnd*>(m_pMainWnd)) {
        frame->FixMenuTexts();
    }
}

// ---- exit

bool TolvaneApp::AskOtherPrograms()
{
    // True lets the exit go on. Without a context there is no user to count programs for, and a
    // count of zero or less shows no dialog; only leaving the dialog without OK stops the exit.
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || !m_otherPrograms.count) {
        return true;
    }
    const SqlConnection* connection = context->Shared();
    const CString server =
        connection != nullptr ? CString(connection->GetServer().toUtf8().constData()) : CString();
    const CString user = context->UserName();
    if (m_otherPrograms.count(server, user) <= 0) {
        return true;
    }
    RunApp dialog(m_pMainWnd);
    // Under the policy the dialog starts on Lock, because RunApp disables the leave button and a
    // disabled button must not be the chosen one.
    dialog.m_nChoice = SysPolicyBase::DontAllowLogoffWithAppsRunning() ? RunApp::Lock : RunApp::Leave;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    // Leave needs no action; the other two act on the same server and user that were counted.
    if (dialog.m_nChoice == RunApp::Lock && m_otherPrograms.lock) {
        m_otherPrograms.lock(server, user);
    } else if (dialog.m_nChoice == RunApp::ShutDown && m_otherPrograms.shutDown) {
        m_otherPrograms.shutDown(server, user);
    }
    return true;
}

bool TolvaneApp::AskDocumentsToSave()
{
    // Every document that can hold changes is asked, the active one first: documents of modes the user
    // left are closed without a question afterwards, so asking only the active one would lose their
    // changes.
    ReviewDoc* review = GetReviewDocument();
    InstrumentEditorDoc* editor = GetInstrumentEditorDocument();
    CRptDoc* report = GetReportDocument();
    std::vector<CDocument*> order;
    // The null test is needed: with no active document and no review open, null would equal null
    // and a null entry would be put in the list.
    if (MDocument* active = MDocument::GetActiveDocument();
        active != nullptr && (active == review || active == editor || active == report)) {
        order.push_back(active);
    }
    // Adds the others in a fixed order without asking one twice. With all three open and the
    // report active, the order is report, review, editor.
    for (CDocument* doc : std::initializer_list<CDocument*>{review, editor, report}) {
        if (doc != nullptr && std::find(order.begin(), order.end(), doc) == order.end()) {
            order.push_back(doc);
        }
    }
    // The first refusal ends the round: documents after it are not asked, while those before it
    // may already be saved.
    for (CDocument* doc : order) {
        const bool agreed =
            doc == review ? review->PromptSaveChanges(true) != 0 : doc->SaveModified() != FALSE;
        if (!agreed) {
            return false;
        }
    }
    return true;
}

// Runs in a fixed order: a running fetch, other programs, documents, then settings. FALSE keeps
// the program open.
BOOL TolvaneApp::SaveAllModified()
{
    // The program does not end under a project table's fetch, which waits in a local loop further down
    // the stack: the fetch stops, and the close comes again once it has unwound.
    if (TableFetch::IsRunning()) {
        // A guard is captured in place of the bare pointer, because the window may be gone by the
        // time the fetch has stopped; the callback tests it before posting.
        const CWnd::Guard main(m_pMainWnd);
        TableFetch::StopAndThen([main] {
            if (CWnd* window = main.get()) {
                window->PostMessage(WM_CLOSE);
            }
        });
        return FALSE;
    }
    if (!AskOtherPrograms()) {
        return FALSE;
    }
    // The bar the person worked with keeps its settings: closing review activates its own frame.
    const CWnd::Guard activeBar(CExpressDlgBar::OfActiveWindow());
    const bool answer = AskDocumentsToSave();
    ProjectContext* context = ProjectContext::Current();
    // Window state, bar settings and the audit entry are written only when the close was agreed
    // to. The block further down runs after a refusal as well.
    if (answer && context != nullptr) {
        if (auto* frame = dynamic_cast<MDIFrameWnd*>(m_pMainWnd)) {
            frame->SaveWindowState();
            // The cast gives null when the active window had no bar or the bar has gone since, and
            // its settings are then left alone.
            if (auto* bar = dynamic_cast<CExpressDlgBar*>(activeBar.get())) {
                bar->SaveBarPrefs();
            }
            if (auto* extract = dynamic_cast<ExtractFrame*>(m_pReviewFrame);
                extract != nullptr && extract->GetSafeHwnd() != nullptr) {
                extract->StoreSplitterPrefs();
            }
        }
        // When the flag is set, the closing entry is skipped once and the flag is cleared, so a
        // later close writes its entry again. Without a system name no entry is written.
        if (m_logOffAudited) {
            m_logOffAudited = false;
        } else if (CDrummelinDoc* run = GetSampleRunDocument();
                   run != nullptr && !run->systemName.IsEmpty()) {
            AuditorBase::Create(AuditorBase::SystemClosed, run->systemName, CString());
        }
    }
    // Depends on the context alone, so preferences, method set options and table properties are
    // kept even when the user refuses the close.
    if (context != nullptr) {
        StorePreferences();
        if (ReviewDoc* review = GetReviewDocument())
            review->StoreMethSetOptions();
        if (ProjectDoc* project = GetProjectDocument()) {
            project->SaveTableProperties();
        }
        m_lastAction.Store();
    }
    return answer ? TRUE : FALSE;
}

int TolvaneApp::ExitInstance()
{
    // The current connection is cleared before the base class ends the instance.
    SqlConnection::SetCurrent(nullptr, 1);
    return MWinApp::ExitInstance();
}

BOOL TolvaneApp::PreTranslateMessage(MSG* pMsg)
{
    ReviewDoc* review = GetReviewDocument();
    // Applies only while the busy review is also the active document; work in another window keeps
    // the normal handling and cursor.
    if (review != nullptr && review->m_bBusy && m_pReviewFrame != nullptr &&
        MDocument::GetActiveDocument() == review) {
        // While the review works its commands stay off and the wait cursor stays up.
        DoWaitCursor(0);
        if (!m_pReviewFrame->IsWindowEnabled()) {
            MWinApp::PreTranslateMessage(pMsg);
        }
        DoWaitCursor(0);
    }
    return MWinApp::PreTranslateMessage(pMsg);
}

void TolvaneApp::OnHideApplication()
{
    if (m_pMainWnd != nullptr) {
        MWinApp::OnHideApplication();
    }
}

// ---- commands

void TolvaneApp::OnAppAbout()
{
    AboutDlg about(m_pMainWnd);
    about.DoModal();
}

void TolvaneApp::OnMainFrameCommand(UINT nID)
{
    // Commands listed with KW_FORWARD_TO_FRAME arrive here with their own number. Without the main
    // frame they are dropped.
    if (auto* frame = dynamic_cast<MDIFrameWnd*>(m_pMainWnd)) {
        frame->OnReviewSideCommand(nID);
    }
}

void TolvaneApp::OnCustomProgram(UINT nID)
{
    // The message map sends the whole range from FirstCommand to LastCommand here, so the number
    // is what tells one program from another.
    CustomPrograms::HandleCustomMenu("Kestrawn", nID);
}

void TolvaneApp::OnFilePageSetupCommand()
{
    // In the report window the page is the report's: the dialog opens on the report's page and the report
    // takes what the user chose.
    CRptDoc* report = GetReportDocument();
    // An open report is not enough: unless it is the active document, the application's own page
    // setup runs.
    if (report == nullptr || MDocument::GetActiveDocument() != report) {
        OnFilePageSetup();
        return;
    }
    // Has to come before the dialog is built, which starts from what GetPageSetup returns. The
    // report takes the page back only after OK.
    ApplyReportPageSetup(report);
    CPageSetupDialog dialog(GetPageSetup(), m_pMainWnd);
    if (dialog.DoModal() == IDOK)
        ReadPrinterPageSetup(report);
}
