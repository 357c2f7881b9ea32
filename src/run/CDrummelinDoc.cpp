/*
 * Brings one chromatographic system on line for the run window, keeps its state fresh and takes it
 * down again. SelectSystem connects a named system, or ConnectSystem asks for one; both hand the
 * clients over through takeSelection, then check service dates and other users before the
 * system-connected hint. NotifyViews answers that hint by preparing capabilities and ending
 * start-up before the views hear it. From then on the frame's timer drives OnStatusTimer, which
 * reads status, acquisitions and, less often, the queue. A refusal at any check runs through
 * refuseStartup, which arms a countdown that the same timer handler turns into a close request.
 */
#include "CDrummelinDoc.h"

#include "CPauseExitDlg.h"
#include "DrummelinAutomation.h"
#include "ManyUsersDlg.h"
#include "RunSamplesHints.h"
#include "SessionIdentity.h"
#include "SystemInfoDlg.h"
#include "TabSampleTableView.h"

#include <QDate>
#include <QDateTime>
#include <acquisition/CDrummelinView.h>
#include <acquisition/CMainFrame.h>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/MsgBoard.h>
#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SystemInfo.h>
#include <dialogs/AcqCodeText.h>
#include <dialogs/MSplashWnd.h>
#include <dialogs/OleProgress.h>
#include <dialogs/SelectSystemDlg.h>
#include <framework/core/CArchive.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/acquisition/ASUtil.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/InstConfig.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <resources/run_ids.h>
#include <resources/runctl_ids.h>
#include <resources/runqueue_ids.h>
#include <resources/runset_ids.h>
#include <resources/wizard_ids.h>

IMPLEMENT_DYNCREATE(CDrummelinDoc, MDocument)

BEGIN_MESSAGE_MAP(CDrummelinDoc, MDocument)
ON_COMMAND(ID_RUN_SYSTEM_INFO, &CDrummelinDoc::OnSystemInfo)
ON_COMMAND(ID_NEW_SAMPLE_SET_METHOD, &CDrummelinDoc::OnNewSampleSetMethod)
ON_COMMAND(ID_LOAD_SAMPLES, &CDrummelinDoc::OnLoadSamples)
ON_COMMAND(ID_OPEN_SAMPLE_SET_METHOD, &CDrummelinDoc::OnOpenSampleSetMethod)
ON_COMMAND(ID_SAMPLE_SET_WIZARD, &CDrummelinDoc::OnSampleSetWizard)
ON_COMMAND(ID_SAMPLE_SET_WIZARD_AGAIN, &CDrummelinDoc::OnSampleSetWizardAgain)
ON_COMMAND(ID_NEW_WIZARD_TEMPLATE, &CDrummelinDoc::OnNewWizardTemplate)
ON_UPDATE_COMMAND_UI(ID_NEW_WIZARD_TEMPLATE, &CDrummelinDoc::OnUpdateNewWizardTemplate)
ON_COMMAND(ID_EDIT_WIZARD_TEMPLATE, &CDrummelinDoc::OnEditWizardTemplate)
ON_COMMAND(ID_RUN_PREFERENCES, &CDrummelinDoc::OnRunPreferences)
ON_COMMAND_RANGE(ID_SHOW_SAMPLE_TAB, ID_SHOW_RUNNING_TAB, &CDrummelinDoc::OnShowTab)
ON_UPDATE_COMMAND_UI_RANGE(ID_SHOW_SAMPLE_TAB, ID_SHOW_RUNNING_TAB, &CDrummelinDoc::OnUpdateShowTab)
ON_COMMAND_RANGE(ID_SHOW_QUEUE_TAB, ID_SHOW_QUEUE_TAB, &CDrummelinDoc::OnShowTab)
ON_UPDATE_COMMAND_UI(ID_SHOW_QUEUE_TAB, &CDrummelinDoc::OnUpdateShowTab)
ON_COMMAND(ID_REVIEW_CURRENT_DATA, &CDrummelinDoc::OnReviewCurrentData)
ON_UPDATE_COMMAND_UI(ID_REVIEW_CURRENT_DATA, &CDrummelinDoc::OnUpdateReviewCurrentData)
ON_COMMAND(ID_SET_UP_INSTRUMENTS, &CDrummelinDoc::OnSetUpInstruments)
ON_UPDATE_COMMAND_UI(ID_SET_UP_INSTRUMENTS, &CDrummelinDoc::OnUpdateSetUpInstruments)
ON_COMMAND_RANGE(ID_TOOL_DAD_CALIBRATION, ID_TOOL_MANUAL_TUNING, &CDrummelinDoc::StartInstrumentTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_DAD_CALIBRATION, ID_TOOL_MANUAL_TUNING,
                           &CDrummelinDoc::OnUpdateInstrumentTool)
ON_COMMAND(ID_RUN_SAMPLE_SET, &CDrummelinDoc::OnRun)
ON_UPDATE_COMMAND_UI(ID_RUN_SAMPLE_SET, &CDrummelinDoc::OnUpdateRun)
ON_COMMAND(ID_RUN_ABORT, &CDrummelinDoc::OnAbort)
ON_UPDATE_COMMAND_UI(ID_RUN_ABORT, &CDrummelinDoc::OnUpdateAbort)
ON_COMMAND(ID_RUN_PAUSE_AND_EDIT, &CDrummelinDoc::OnPauseAndEdit)
ON_UPDATE_COMMAND_UI(ID_RUN_PAUSE_AND_EDIT, &CDrummelinDoc::OnUpdatePauseAndEdit)
ON_COMMAND(ID_STOP_FLOW, &CDrummelinDoc::OnStopFlow)
ON_UPDATE_COMMAND_UI(ID_STOP_FLOW, &CDrummelinDoc::OnUpdateFlow)
ON_COMMAND(ID_CHANGE_FLOW, &CDrummelinDoc::OnChangeFlow)
ON_UPDATE_COMMAND_UI(ID_CHANGE_FLOW, &CDrummelinDoc::OnUpdateFlow)
END_MESSAGE_MAP()

namespace {

// The queue is read at most once in this period, while the status is read on every poll that gets
// through.
constexpr std::uint32_t kQueueReadPeriodMs = 9000;
constexpr UINT kCloseCountdownPeriodMs = 50;
constexpr int kPrivilegeAllSystems = 0;
constexpr int kPrivilegePastServiceDate = 53;
const char* const kChromProjectOwner = "ChromProjectName";
const char* const kChromProjectName = "KestrawnChromProject";

// A function-local static is built on first use, so a listener can be installed before any
// document exists. It is shared by all documents, and installing another replaces it.
CDrummelinDoc::RunningSetListener& runningSetListener()
{
    static CDrummelinDoc::RunningSetListener listener;
    return listener;
}

CString currentUser()
{
    const ProjectContext* context = ProjectContext::Current();
    return context ? context->UserName() : CString();
}

// Without a project context every privilege counts as missing, so callers refuse rather than
// allow.
bool userHasPrivilege(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context && context->UserHasPrivilege(privilege);
}

bool commandLineHas(const char* word)
{
    const CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return false;
    for (const CString& argument : app->GetArguments()) {
        // Matches anywhere in an argument and ignores case, so "/IGNORESERVICEDATE" satisfies a
        // search for "ignoreServiceDate".
        if (argument.toQString().contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Service dates travel as ISO dates ("2026-03-31", optionally with a time).
QDate serviceDate(const CString& text)
{
    // Ten characters are exactly the date part, so a time behind it is cut off. Empty or other
    // text gives an invalid QDate, which checkServiceDates skips.
    return QDate::fromString(text.toQString().trimmed().left(10), Qt::ISODate);
}

} // namespace

CDrummelinDoc::CDrummelinDoc() : m_automation(std::make_unique<DrummelinAutomation>(*this))
{
    CString stored;
    // The value goes through a local string, so chromProjectName changes only when the load
    // reports success (0). The archive holds a single string, which must match what
    // StoreChromProjectName writes.
    if (Pref::Load(kChromProjectOwner, kChromProjectName, [&stored](CArchive& ar) { ar >> stored; }) == 0)
        chromProjectName = stored;
}

CDrummelinDoc::~CDrummelinDoc()
{
    closeRunPrompts();
}

CString CDrummelinDoc::RunningObjectName(const CString& system)
{
    return CString("Kestrawn:") + system;
}

void CDrummelinDoc::registerRunningObject(const CString& system)
{
    // rotCookie holds one registration at a time. The old one is revoked first, because Register
    // overwrites the cookie and the earlier name could then no longer be withdrawn.
    automation::RunningObjectTable::Revoke(rotCookie);
    const SessionIdentity identity = SessionIdentity::Current();
    automation::RunningObjectTable::Register(RunningObjectName(system), identity.server, identity.project,
                                             identity.user, *m_automation, rotCookie);
}

BOOL CDrummelinDoc::OnNewDocument()
{
    if (!MDocument::OnNewDocument())
        return FALSE;
    MSplashWnd::SetSplashText(CString());
    mainViewIndex = 0;
    POSITION pos = GetFirstViewPosition();
    CView* tableView = pos != nullptr ? GetNextView(pos) : nullptr;
    CWnd* parent = tableView != nullptr ? tableView->GetParent() : nullptr;
    // The document still opens when there is no parent to hold the plot view. SwitchMainView copes
    // with the missing view by answering null.
    if (parent == nullptr)
        return TRUE;
    CCreateContext context;
    context.m_pCurrentDoc = this;
    auto* plotView = new CDrummelinView;
    // A failed Create can already have destroyed the view object. The guard tells whether it still
    // exists and has to be tested before m_hWnd is read or the view is deleted.
    const CWnd::Guard guard(plotView);
    if (!plotView->Create(nullptr, nullptr, WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), parent,
                          CDrummelinView::kHiddenViewId, &context) &&
        guard && plotView->m_hWnd == nullptr)
        delete plotView; // never became a window, so nothing else deletes it
    return TRUE;
}

void CDrummelinDoc::OnLogOn()
{
    MDocument::OnLogOn();
    if (AfxGetApp() == nullptr)
        return;
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->OnDocumentLogOn(this);
}

CView* CDrummelinDoc::SwitchMainView(int index)
{
    CView* plotView = FindViewOfClass(RUNTIME_CLASS(CDrummelinView));
    CView* tableView = nullptr;
    // The table view is taken to be the first view that is not the plot view, so a further view
    // class added to the document must come after it in the list.
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr && tableView == nullptr;) {
        CView* view = GetNextView(pos);
        if (view != plotView)
            tableView = view;
    }
    CView* shown = mainViewIndex == 0 ? tableView : plotView;
    CView* wanted = index == 0 ? tableView : plotView;
    if (index == mainViewIndex || shown == nullptr || wanted == nullptr)
        return nullptr;
    // The frame lays out the view with the first-pane id.
    shown->SetDlgCtrlID(CDrummelinView::kHiddenViewId);
    // Set after the other view has given the id up, so the frame never finds two views with the
    // first-pane id.
    wanted->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    wanted->ShowWindow(SW_SHOW);
    shown->ShowWindow(SW_HIDE);
    // Updated before the frame activates the view and lays itself out, so code reached from there
    // already sees the new index.
    mainViewIndex = index;
    if (CFrameWnd* frame = wanted->GetParentFrame()) {
        frame->SetActiveView(wanted);
        frame->RecalcLayout();
    }
    wanted->Invalidate();
    return shown;
}

void CDrummelinDoc::SelectSystem(const CString& nodeName, const CString& system)
{
    // A document connects once: with an instrument server in place, later requests are ignored.
    if (instrumentServer)
        return;
    if (nodeName.IsEmpty() && system.IsEmpty()) {
        // A caller that handed over a progress object waits for the user to choose the system.
        if (!m_automation->Progress().IsNull()) {
            m_automation->ReleaseProgress();
            ConnectSystem(CMainFrame::Instance());
        }
        return;
    }
    registerRunningObject(system);

    const ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context ? context->Shared() : nullptr;
    SystemInfos systems;
    if (shared == nullptr ||
        systems.Fetch(*shared, context->UserName(), context->UserHasPrivilege(kPrivilegeAllSystems)) != 0) {
        AfxMessageBox(IDS_SYSTEMS_NOT_READ, MB_OK | MB_ICONSTOP);
        return;
    }
    // Only a system the user may work with is connected, whoever asks for it.
    const SystemInfo* record = nullptr;
    // Node and system must both match, ignoring case. The loop runs to the end, so the last match
    // would win if two records differed only in case.
    for (const SystemInfo& candidate : systems) {
        if (candidate.node.CompareNoCase(nodeName) == 0 && candidate.name.CompareNoCase(system) == 0)
            record = &candidate;
    }
    if (record == nullptr) {
        refuseStartup();
        return;
    }
    {
        // The block ends the server helper before the selection opens its own connection below.
        ASUtil server;
        const NodeInfo nodeInfo(context->UserName(), nodeName, Environment::InstrumentServerCredential());
        if (server.BringSystemOnLine(nodeInfo, *record, 1, 1) != ACQ_OK) {
            refuseStartup();
            return;
        }
    }

    // The dialog is not shown on this path. It serves as the object that makes the connection and
    // holds the clients until takeSelection moves them out.
    SelectSystemDlg selection(this, nullptr, true);
    int connected = 0;
    {
        // Progress goes to the caller's object when one was handed over, otherwise to a window of
        // our own. The block destroys the wrapper before refuseStartup can release the caller's
        // object.
        const automation::ObjectRef& held = m_automation->Progress();
        const auto progress = held.IsNull() ? std::make_unique<OleProgress>(IDS_CONNECTING_SYSTEM)
                                            : std::make_unique<OleProgress>(held);
        connected = selection.ConnectToSystem(nodeName, system, 1, progress.get());
    }
    if (!connected) {
        refuseStartup();
        return;
    }
    // takeSelection has already reported the error and ended start-up when it answers false, so
    // there is nothing left to do here.
    if (!takeSelection(selection))
        return;
    MsgBoard::SetApp(systemName);
    ConnectSystem(CMainFrame::Instance());
}

bool CDrummelinDoc::takeSelection(SelectSystemDlg& selection)
{
    node = selection.m_node;
    systemName = selection.m_system;
    selectionText3 = selection.m_text3;
    selectionText4 = selection.m_text4;
    // Ownership moves from the dialog to the document here. From this point instrumentServer is
    // set, which makes ConnectSystem skip its dialog and SelectSystem ignore further calls.
    instrumentServer = selection.TakeInstrumentServer();
    chromSys = selection.TakeChromSys();
    config = selection.TakeConfig();
    defaults.CopyCommon(selection.GetDefaults());
    nodeIsLocal = node.CompareNoCase(Environment::ComputerName()) == 0 ? 1 : 0;

    chromSys2 = std::make_unique<ChromSys>();
    const int rc = chromSys2->Connect(node, systemName, currentUser(), selectionText4);
    if (rc != ACQ_OK) {
        // The unconnected client is dropped before the message box opens, so code that runs while
        // the box is up finds null instead of a client that never connected.
        chromSys2.reset();
        ReportSystemError(rc);
        // Start-up cannot go on without the second client; it must still end, so that the splash
        // window goes and a waiting caller is released.
        refuseStartup();
        return false;
    }
    return true;
}

void CDrummelinDoc::ConnectSystem(CWnd* parent)
{
    // Coming from SelectSystem the server is already set and the dialog is skipped. Otherwise the
    // user chooses here; Cancel leaves the document without a system, while any other result than
    // OK refuses start-up.
    if (!instrumentServer) {
        SelectSystemDlg dialog(this, parent, true);
        const auto result = dialog.DoModal();
        if (result == IDCANCEL)
            return;
        if (result != IDOK) {
            refuseStartup();
            return;
        }
        registerRunningObject(dialog.m_system);
        if (!takeSelection(dialog))
            return;
        MsgBoard::SetApp(systemName);
    }

    // Written before the checks below, so a start-up refused for a service date or for other users
    // still leaves a record of the connection.
    AuditorBase::Create(AuditorBase::SystemConnected, systemName);
    Informer::User(currentUser(), systemName);

    MSplashWnd::SetSplashText(Resources::string(IDS_CHECKING_SERVICE_DATES));
    if (!checkServiceDates())
        return;
    if (!ConfirmOtherUsers(parent)) {
        refuseStartup();
        return;
    }
    SetItemText(systemName);
    // This hint completes the connection: NotifyViews loads the compatibility lists, sets the
    // capabilities and calls EndStartup(true). It must come last, after every check that can still
    // refuse.
    NotifyViews(nullptr, runhint::kSystemConnected, nullptr);
}

bool CDrummelinDoc::checkServiceDates()
{
    const ProjectContext* context = ProjectContext::Current();
    QDateTime now;
    {
        // The database's date is preferred, so that a wrong clock on this computer does not decide
        // whether an instrument is overdue. This computer's UTC time is the fallback. The block
        // closes the cursor before any question waits for the user.
        SqlCursor cursor(false, context ? context->Connection() : nullptr);
        if (cursor.SqlDate(now) != 0)
            now = QDateTime::currentDateTimeUtc();
    }
    const QDate today = now.date();
    const bool mayRun = userHasPrivilege(kPrivilegePastServiceDate);
    // takeSelection must have supplied config by now. Each overdue instrument is logged and
    // handled on its own, so two of them can bring two questions, and the first refusal ends the
    // loop.
    for (const InstConfig& instrument : config->instruments) {
        const QDate due = serviceDate(instrument.serviceDate);
        // The due day itself still counts as in time: an instrument due today passes, one due
        // yesterday does not. An instrument without a readable date is not checked.
        if (!due.isValid() || due >= today)
            continue;
        MsgBoard::Specific(mayRun ? MsgBoard::Warning : MsgBoard::Error, 2, IDS_SERVICE_DATE_PASSED,
                           {instrument.name, CString(QString::number(instrument.address))});
        CString text = Resources::format(IDS_SERVICE_DATE_PASSED, instrument.name, instrument.address) + "\n";
        startupQuestionShowing = 1;
        if (!mayRun) {
            AfxMessageBox(text + Resources::string(IDS_SERVICE_DATE_REFUSED), MB_OK | MB_ICONSTOP);
            refuseStartup();
            return false;
        }
        // The command-line word spares the question, not the log entry above, and it has no effect
        // for a user without the privilege, who was turned away before this point.
        if (!commandLineHas("ignoreServiceDate") &&
            AfxMessageBox(text + Resources::string(IDS_SERVICE_DATE_ASK), MB_YESNO | MB_ICONQUESTION) !=
                IDYES) {
            refuseStartup();
            return false;
        }
        startupQuestionShowing = 0;
    }
    return true;
}

bool CDrummelinDoc::ConfirmOtherUsers(CWnd* parent)
{
    MSplashWnd::SetSplashText(Resources::string(IDS_CHECKING_OTHER_USERS));
    CStringArray users;
    if (chromSys) {
        // A failed read is reported but does not refuse start-up by itself; when it yields no
        // names, the method answers as if nobody else were connected.
        const int rc = chromSys->GetCurrentUsers(users);
        if (rc != ACQ_OK)
            ReportSystemError(rc);
    }
    const CString me = currentUser();
    std::vector<CString> others;
    for (int i = 0; i < users.GetSize(); ++i) {
        // Every entry with the user's own name is dropped, so a second session of the same user
        // raises no question.
        if (users.GetAt(i) != me)
            others.push_back(users.GetAt(i));
    }
    if (others.empty())
        return true;
    startupQuestionShowing = 1;
    ManyUsersDlg dialog(parent);
    dialog.m_users = others;
    dialog.m_systemName = systemName;
    const auto answer = dialog.DoModal();
    startupQuestionShowing = 0;
    return answer == IDOK;
}

void CDrummelinDoc::refuseStartup()
{
    // EndStartup(false) starts the fast timer and blocks the poll but does not arm the countdown;
    // without this flag the ticks would pass and the program would stay open. closeCountdownTicks
    // starts at 0, so the first tick, about 50 ms later, asks for the close.
    closeCountdownArmed = 1;
    EndStartup(false);
}

void CDrummelinDoc::EndStartup(bool ok)
{
    m_automation->ReleaseProgress();
    MSplashWnd::HideSplashScreen();
    CMainFrame* frame = CMainFrame::Instance();
    if (frame != nullptr)
        frame->EnableWindow(TRUE);
    if (!ok) {
        // Left set on purpose of the pending close: no later tick polls the system. OnStatusTimer
        // looks at the countdown before this flag, so the close still gets through.
        pollBusy = 1;
        if (frame != nullptr)
            frame->SetTimer(CMainFrame::kStatusTimer, kCloseCountdownPeriodMs);
    }
}

void CDrummelinDoc::OnStatusTimer()
{
    if (closeCountdownArmed) {
        // The value before the decrement decides: 0 closes on this tick, while 2 would let two
        // ticks pass and close on the third.
        const int ticks = closeCountdownTicks--;
        if (ticks <= 0) {
            CMainFrame* frame = CMainFrame::Instance();
            if (frame != nullptr && !frame->m_bClosing)
                frame->RequestAppClose();
            return;
        }
    }
    if (pollBusy)
        return;
    // Message boxes and dialogs opened further down run their own message loop, which keeps
    // delivering timer ticks. The flag turns those nested ticks away, so every return below has to
    // clear it.
    pollBusy = 1;
    if (!chromSys) {
        pollBusy = 0;
        return;
    }

    SystemStatus* fresh = nullptr;
    const int rc = chromSys->GetStatus(&fresh);
    // The old status is moved out before the new one is stored, so the views can compare the two.
    // When the read fails, lastStatus stays null and the views still receive the previous status.
    std::unique_ptr<SystemStatus> previous = std::move(lastStatus);
    if (rc != ACQ_OK) {
        // GetStatus hands over a raw pointer that the caller owns, even when it returns an error.
        delete fresh;
        ReportSystemError(rc);
        notifyStatus(std::move(previous));
        pollBusy = 0;
        return;
    }
    lastStatus.reset(fresh);
    // Setting a timer with the same id restarts it, so the next tick comes a full period after
    // this successful read.
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->SetTimer(CMainFrame::kStatusTimer, CMainFrame::kStatusPeriodMs);
    notifyStatus(std::move(previous));
    UpdateRunPrompts();

    Ids ids;
    // Checked again because the views and prompts just told may have reported a lost connection,
    // which resets chromSys. The substitute code then ends the poll, and nothing is shown a second
    // time.
    const int idsRc = chromSys ? chromSys->GetCurrentChromIds(ids) : ACQ_CONNECTION_LOST;
    if (idsRc != ACQ_OK) {
        if (chromSys)
            ReportSystemError(idsRc);
        pollBusy = 0;
        return;
    }
    acquiring = ids.empty() ? 0 : 1;

    // nextQueueReadTick starts at 0, so the first poll that gets here reads the queue at once. A
    // read finished at tick 100000 allows the next one from 109000.
    if (GetTickCount() >= nextQueueReadTick)
        readQueue();
    pollBusy = 0;
}

void CDrummelinDoc::notifyStatus(std::unique_ptr<SystemStatus> previous)
{
    // The hint only borrows the old status, which is destroyed when this method returns; a view
    // that needs it later must copy what it wants.
    runhint::StatusHint hint(previous.get());
    NotifyViews(nullptr, runhint::kStatus, &hint);
}

void CDrummelinDoc::SetRunningSetListener(RunningSetListener listener)
{
    runningSetListener() = std::move(listener);
}

void CDrummelinDoc::readQueue()
{
    // Remembered before the entries are cleared, with 0 for no running set, so the end of this
    // method can tell whether the running set changed.
    const quint32 runningBefore = currentEntry ? currentEntry->id : 0;
    queue.clear();
    currentEntry.reset();
    if (chromSys) {
        SampleSetQueueEntry* current = nullptr;
        const int rc = chromSys->ReadQueue(queue, &current);
        // Taken over before the result is looked at, so an entry returned along with an error is
        // still freed.
        currentEntry.reset(current);
        if (rc != ACQ_OK)
            ReportSystemError(rc);
    }
    NotifyViews(nullptr, runhint::kQueueRead, nullptr);
    nextQueueReadTick = GetTickCount() + kQueueReadPeriodMs;
    // The listener hears of changes only: 0 to 12 when a set begins, 12 to 0 when it ends, 12 to
    // 15 when the next one follows directly. The same id again stays silent.
    if ((currentEntry ? currentEntry->id : 0) != runningBefore && runningSetListener())
        runningSetListener()();
}

void CDrummelinDoc::NotifyViews(CView* sender, std::uint32_t hint, CObject* hintObject)
{
    CMainFrame* frame = CMainFrame::Instance();
    if (frame == nullptr)
        return;
    // These steps run before UpdateAllViews so that the views find the compatibility lists and
    // capabilities ready when they handle the hint.
    if (hint == runhint::kSystemConnected) {
        MSplashWnd::SetSplashText(Resources::string(IDS_CONFIGURING_SYSTEM));
        LoadMethodCompatibility();
        ConfigureCapabilities();
        ConnectProcessingMonitor();
        EndStartup(true);
    }
    if (hint == runhint::kReloadCompatibility)
        LoadMethodCompatibility();
    if (hint == runhint::kLayouts)
        ApplyLayouts();
    UpdateAllViews(sender, hint, hintObject);
    // A view may have closed the frame while it was told.
    if (CMainFrame* still = CMainFrame::Instance())
        still->OnDocumentHint(sender, hint, hintObject);
}

void CDrummelinDoc::ReportSystemError(int code, unsigned int contextId)
{
    ShowSystemError(code, AcqCodeText(code), contextId);
}

void CDrummelinDoc::ShowSystemError(int code, const CString& text, unsigned int contextId)
{
    // ACQ_NOTHING is passed over like success, so callers may report any code that is not ACQ_OK
    // without filtering it.
    if (code == ACQ_OK || code == ACQ_NOTHING)
        return;
    CString message;
    if (contextId != 0)
        message = Resources::string(kw::res::StringId(contextId)) + "\n";
    // A lost connection resets both clients, so a caller that goes on after reporting an error
    // must test chromSys again before using it.
    if (code == ACQ_CONNECTION_LOST) {
        message += Resources::string(IDS_ACQ_CONNECTION_LOST) + "\n";
        MsgBoard::Specific(MsgBoard::Error, 0, IDS_ACQ_CONNECTION_LOST);
        MsgBoard::Specific(MsgBoard::Error, 0, IDS_ACQ_CONNECTION_LOST_TEXT, {text});
        // Dropped before the message shows, so that nothing reached while it is open uses a dead client.
        chromSys.reset();
        chromSys2.reset();
    }
    message += text.IsEmpty() ? Resources::format(IDS_ACQ_CODE, code) : text;
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
}

CView* CDrummelinDoc::FindViewOfClass(const CRuntimeClass* viewClass) const
{
    return FindView(viewClass);
}

BOOL CDrummelinDoc::CanCloseFinalFrame()
{
    // A set paused for editing would stay paused with nobody to leave the edit.
    if (const TabSampleTableView* table = SampleTable();
        table != nullptr && table->resumeInfo.state == ResumeInfo::kRunningSetPaused && chromSys &&
        CPauseExitDlg(this, IDS_CLOSE_EDITED_RUNNING_SET, AfxGetMainWnd()).DoModal() != IDOK)
        return FALSE;
    // Reached when no running set is paused for editing, or when the user settled that in the
    // dialog with OK.
    AuditorBase::Create(AuditorBase::SystemClosed, systemName);
    TablesAboutToClose();
    return MDocument::CanCloseFinalFrame();
}

void CDrummelinDoc::OnSystemInfo()
{
    SystemInfoDlg dialog(this, CMainFrame::Instance());
    dialog.DoModal();
}

void CDrummelinDoc::StoreChromProjectName()
{
    std::unique_ptr<CArchive> archive = Pref::CreateArchive();
    *archive << chromProjectName;
    Pref::StorePref(kChromProjectOwner, kChromProjectName, *archive, 1, 1, 0);
}

void CDrummelinDoc::OnCloseDocument()
{
    // Keeps timer ticks from starting a poll while the shutdown question is open and the clients
    // are being dropped.
    pollBusy = 1;
    // Read before anything is asked: the question takes the input that follows.
    const bool shutDown = ShiftCloseWanted();
    // Both clients go before the node's servers are shut down. instrumentServer is kept until
    // after that step, because the shutdown needs it.
    chromSys.reset();
    chromSys2.reset();
    if (shutDown)
        ShutDownNodeServers();
    instrumentServer.reset();
    // Revoked while the document still exists, since the table refers to m_automation. The base
    // class may delete the document in OnCloseDocument, so that call comes last and no member may
    // be touched after it.
    automation::RunningObjectTable::Revoke(rotCookie);
    MDocument::OnCloseDocument();
}
