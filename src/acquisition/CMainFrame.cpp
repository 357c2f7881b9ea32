/*
 * Builds the run-samples window and routes its events to the bars and the document. OnCreate makes
 * the tool bar first, then the dialog bars that dock against it, and publishes the frame only when
 * all that has worked. OnRunViewReady starts the timer whose ticks become steps of the document's
 * status poll, and OnDocumentHint passes the document's hints on to the bars and views. The
 * document is looked up afresh for each event and may be null, so its users test it before they
 * act.
 */
#include "CMainFrame.h"

#include "HtmlPanelBars.h"
#include "RunSamplesBar.h"
#include "StatusFanOut.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Messages.h>
#include <model/ui/ShellApp.h>
#include <model/ui/ShellFrame.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <resources/app_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/RunSamplesHints.h>

// The two command ranges touch without overlapping: 23041 is the last bar command and 23042 the
// first panel command, so an id reaches one handler only.
IMPLEMENT_DYNCREATE(CMainFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIChildWnd)
ON_COMMAND(ID_TOGGLE_SEQUENTIAL_VIALS, &CMainFrame::OnToggleSequentialVials)
ON_UPDATE_COMMAND_UI(ID_TOGGLE_SEQUENTIAL_VIALS, &CMainFrame::OnUpdateToggleSequentialVials)
ON_COMMAND_RANGE(CMainFrame::kFirstBarCommand, CMainFrame::kLastBarCommand, &CMainFrame::OnToggleBar)
ON_COMMAND_RANGE(CMainFrame::kFirstPanelCommand, CMainFrame::kLastPanelCommand, &CMainFrame::OnToggleHtmlBar)
ON_COMMAND(ID_RUN_SAMPLES, &CMainFrame::OnShowTableView)
ON_COMMAND(ID_RUN_SAMPLES_PLOTS, &CMainFrame::OnShowPlotView)
ON_MESSAGE(WM_USER + 801, &CMainFrame::OnTabChanged)
END_MESSAGE_MAP()

namespace {

CMainFrame* g_instance = nullptr;

// The main frame's command that shows or hides every acquisition bar.
constexpr UINT kToggleInstrumentBars = 22889;

} // namespace

// This value replaces the 0 of the class definition and holds until RestoreFramePrefs loads a
// stored one.
CMainFrame::CMainFrame() : m_preferencesBarVisible(Environment::IsTolvane2() ? 0 : 1) {}

CMainFrame::~CMainFrame()
{
    // A frame whose OnCreate failed was never published, so its destruction must not clear the
    // pointer to another frame.
    if (g_instance == this)
        g_instance = nullptr;
}

CMainFrame* CMainFrame::Instance()
{
    return g_instance;
}

CDrummelinDoc* CMainFrame::RunDocument()
{
    // The cast gives null both without an active document and for a document of another class.
    return DYNAMIC_DOWNCAST(CDrummelinDoc, GetActiveDocument());
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The styles must change before the base class call, which hands them on for the window's
    // creation.
    cs.style &= ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    cs.style |= WS_MAXIMIZE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    const BOOL made = CMDIChildWnd::OnCreateClient(lpcs, pContext);
    ShowWindow(SW_SHOWMAXIMIZED);
    return made;
}

void CMainFrame::OnUpdateFrameTitle(BOOL)
{
    // The base class is not called, so the framework adds no document name to this fixed title.
    SetWindowText(Resources::string(IDS_RUNSAMPLES_TITLE));
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    if (ShellApp* app = ShellApp::Get())
        app->RefreshMainMenu();
    // This makes the dock bars at the frame's four sides; docking a bar needs them, so it comes
    // before createToolBar and createBars.
    EnableDocking(CBRS_ALIGN_ANY);
    if (!createToolBar() || !createBars())
        return -1;
    // Bars show once a system's layout is restored (or the default layout applies).
    for (CControlBar* bar : std::initializer_list<CControlBar*>{
             &m_wndDualTowerBar, &m_wndFlowBar, &m_wndTempBar, &m_wndMassSpecBar, &m_wndTimeRemainBar,
             &m_wndSolventBar, &m_wndGcValvesBar, &m_wndPreferencesBar, &m_wndModeBar})
        bar->ShowWindow(SW_HIDE);
    // Set only once the bars exist: size messages that arrive during creation must not make OnSize
    // dock windows that are not there yet.
    m_bCreated = true;
    g_instance = this;
    RecalcLayout();
    return 0;
}

BOOL CMainFrame::createToolBar()
{
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
        return FALSE;
    // Tool tips before the buttons: the buttons take their texts from them.
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    if (!m_wndToolBar.LoadToolBar(IDR_RUNSAMPLES_TOOLBAR, FALSE))
        return FALSE;
    if (Environment::IsTolvane2()) {
        m_wndToolBar.HideButton(ID_RUN_TABLE_PREFERENCES);
        m_wndToolBar.HideButton(ID_EDIT_SAMPLE_SET_INFO);
    }
    m_wndToolBar.SetWindowText(Resources::string(IDS_BAR_TOOLBAR));
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return TRUE;
}

BOOL CMainFrame::createBars()
{
    if (!m_wndModeBar.Create(this) || !m_wndDualTowerBar.Create(this) || !m_wndPreferencesBar.Create(this))
        return FALSE;
    // Each bar is placed against the one before it, so the anchor has to be docked first: tool
    // bar, mode bar, dual-tower bar.
    m_wndModeBar.DockToTheRightOf(&m_wndToolBar);
    m_wndDualTowerBar.DockToTheRightOf(&m_wndModeBar);
    if (!Environment::IsTolvane2())
        m_wndPreferencesBar.DockToTheRightOf(&m_wndDualTowerBar);
    if (!m_wndTempBar.Create(this) || !m_wndFlowBar.Create(this) || !m_wndTimeRemainBar.Create(this) ||
        !m_wndSolventBar.Create(this) || !m_wndGcValvesBar.Create(this) || !m_wndMassSpecBar.Create(this))
        return FALSE;
    // The temperature bar opens the bottom row and anchors the chain that follows; moving it down
    // would leave the flow bar nothing to stand beside.
    DockControlBar(&m_wndTempBar, AFX_IDW_DOCKBAR_BOTTOM);
    m_wndFlowBar.DockToTheRightOf(&m_wndTempBar);
    m_wndTimeRemainBar.DockToTheRightOf(&m_wndFlowBar);
    m_wndSolventBar.DockToTheRightOf(&m_wndTimeRemainBar);
    m_wndGcValvesBar.DockToTheRightOf(&m_wndSolventBar);
    DockControlBar(&m_wndMassSpecBar, AFX_IDW_DOCKBAR_RIGHT);
    if (!m_wndExpressBar.Create(this))
        return FALSE;
    DockControlBar(&m_wndExpressBar, AFX_IDW_DOCKBAR_BOTTOM);
    m_wndExpressBar.LoadBarPrefs();
    return TRUE;
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    if (!m_bCreated)
        return;
    // The top row keeps its order whatever a restored layout did to it.
    m_wndModeBar.DockToTheRightOf(&m_wndToolBar);
    m_wndDualTowerBar.DockToTheRightOf(&m_wndModeBar);
    m_wndPreferencesBar.DockToTheRightOf(&m_wndDualTowerBar);
    RecalcLayout(TRUE);
}

void CMainFrame::OnDestroy()
{
    // The timer runs only if OnRunViewReady found a configured system; killing one that was never
    // started does no harm.
    KillTimer(kStatusTimer);
    CMDIChildWnd::OnDestroy();
}

void CMainFrame::OnTimer(UINT_PTR)
{
    // Every tick, whatever its id, is one step of the document's poll.
    if (AfxGetApp() == nullptr)
        return;
    if (CDrummelinDoc* doc = RunDocument())
        doc->OnStatusTimer();
}

void CMainFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMDIChildWnd::OnActivateApp(bActive, dwThreadID);
    if (!bActive)
        return;
    if (CDrummelinDoc* doc = RunDocument())
        doc->NotifyViews(nullptr, runhint::kReloadCompatibility, nullptr);
}

void CMainFrame::OnRunViewReady(bool instrumentBarShown)
{
    ShowControlBar(&m_wndExpressBar, instrumentBarShown, FALSE);
    CDrummelinDoc* doc = RunDocument();
    if (doc == nullptr)
        return;
    CMDIFrameWnd* mainFrame = GetMDIFrame();
    // The instrument-bar command is a toggle, so it is posted only when the flag disagrees with
    // the configuration. With a configuration and a false flag it goes out once to show the bars;
    // without one and a true flag, once to hide them; in the other two cases nothing is sent.
    // Posting lets this start-up step finish before the command runs.
    if (doc->config) {
        SetTimer(kStatusTimer, kStatusPeriodMs);
        if (mainFrame != nullptr) {
            if (!instrumentBarShown)
                mainFrame->PostMessage(WM_COMMAND, kToggleInstrumentBars, 0);
            // The main frame offers a command to its active child first, so this one is posted
            // only while this frame is that child and the table is the chosen view.
            if (mainFrame->MDIGetActive() == this && doc->mainViewIndex == 0)
                mainFrame->PostMessage(WM_COMMAND, ID_RUN_SAMPLES, 0);
        }
    } else if (mainFrame != nullptr && instrumentBarShown) {
        mainFrame->PostMessage(WM_COMMAND, kToggleInstrumentBars, 0);
    }
    if (Environment::IsTolvane2())
        m_preferencesBarVisible = 0;
}

void CMainFrame::OnDocumentHint(CView*, std::uint32_t hint, CObject* hintObject)
{
    CDrummelinDoc* doc = RunDocument();
    if (AfxGetApp() == nullptr || doc == nullptr)
        return;
    switch (hint) {
    case runhint::kSystemConnected.code: {
        // The order matters: the panels must exist before RestoreFramePrefs applies a layout to
        // them, and the same call loads m_prefs, which the views are then sent.
        CreateHtmlPanelBars(*this, *doc, ProjectContext::Current());
        ListHtmlEditors(*doc);
        RestoreFramePrefs();
        // A layout stored before the system's capabilities were known may show a bar it cannot feed.
        HideRemovedRunSamplesBars(*this);
        // The payload carries a pointer to the frame's own preferences, not a copy, and itself
        // lives only until the end of this case.
        CHintPayload<DrummelinPrefs*> prefs(&m_prefs);
        doc->NotifyViews(nullptr, runhint::kRunPreferences, &prefs);
        doc->NotifyViews(nullptr, runhint::kLayouts, nullptr);
        break;
    }
    case runhint::kStatus.code: {
        // When the hint holds no readable predecessor, the bars get null as the previous status.
        const runhint::StatusHint* previous = runhint::kStatus.Read(hint, hintObject);
        PushStatusToExpressBars(doc->lastStatus.get(), previous != nullptr ? previous->value : nullptr);
        FanOutStatus(*this, *doc);
        break;
    }
    case runhint::kQueueRead.code:
        // The entry is null when no sample set is current; the mode bar accepts that and unlocks
        // its list.
        m_wndModeBar.UpdateFromQueueEntry(doc->currentEntry.get());
        break;
    default:
        break;
    }
}

void CMainFrame::PushStatusToExpressBars(const SystemStatus* current, const SystemStatus* previous)
{
    CExpressDlgBar::PushStatus(current, previous, FALSE);
}

void CMainFrame::RequestAppClose()
{
    CWnd* main = AfxGetMainWnd();
    if (AfxGetApp() == nullptr || main == nullptr)
        return;
    // Posted rather than sent, so the caller returns before the window closes and m_bClosing is
    // already set when the close is handled.
    main->PostMessage(WM_CLOSE, 0, 0);
    m_bClosing = 1;
}

void CMainFrame::OnToggleSequentialVials()
{
    // Any non-zero value counts as on, including one restored from a record: 0 becomes 1, while 1
    // or 5 becomes 0.
    m_sequentialVials = m_sequentialVials == 0 ? 1 : 0;
}

void CMainFrame::OnUpdateToggleSequentialVials(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_sequentialVials != 0 ? 1 : 0);
}

void CMainFrame::OnShowTableView()
{
    switchView(0, ID_RUN_SAMPLES);
}

void CMainFrame::OnShowPlotView()
{
    switchView(1, ID_RUN_SAMPLES_PLOTS);
}

void CMainFrame::switchView(int index, UINT command)
{
    CDrummelinDoc* doc = RunDocument();
    if (AfxGetApp() == nullptr || GetMDIFrame() == nullptr || doc == nullptr)
        return;
    // Walks all ten panel commands, 23042 to 23051. A showing panel is shown again, a hidden one
    // stays hidden, and an id beyond the listed panels does nothing.
    for (UINT id = kFirstPanelCommand; id <= kLastPanelCommand; ++id)
        ShowHtmlBarByCommand(id, TRUE);
    doc->SwitchMainView(index);
    // The shell's link is selected last, and by command id rather than view index, so that it
    // matches the view now on screen.
    if (ShellFrame* main = ShellFrame::Get())
        main->SelectLinkOf(static_cast<int>(command));
}

LRESULT CMainFrame::OnTabChanged(WPARAM, LPARAM)
{
    return 0;
}
