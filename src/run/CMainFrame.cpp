#include "CMainFrame.h"

#include "CDrummelinDoc.h"
#include "RunSamplesHints.h"

#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Messages.h>

IMPLEMENT_DYNCREATE(CMainFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIChildWnd)
END_MESSAGE_MAP()

namespace {

CMainFrame* g_instance = nullptr;

// Commands of the main frame that the start-up step posts.
constexpr UINT kToggleInstrumentBars = 22889;
constexpr UINT kShowTableView = 22944;

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    if (g_instance == this)
        g_instance = nullptr;
}

CMainFrame* CMainFrame::Instance()
{
    return g_instance;
}

CDrummelinDoc* CMainFrame::runDocument()
{
    return DYNAMIC_DOWNCAST(CDrummelinDoc, GetActiveDocument());
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    m_bCreated = true;
    g_instance = this;
    return 0;
}

void CMainFrame::OnDestroy()
{
    KillTimer(kStatusTimer);
    CMDIChildWnd::OnDestroy();
}

void CMainFrame::OnTimer(UINT_PTR)
{
    // Every tick, whatever its id, is one step of the document's poll.
    if (AfxGetApp() == nullptr)
        return;
    if (CDrummelinDoc* doc = runDocument())
        doc->OnStatusTimer();
}

void CMainFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMDIChildWnd::OnActivateApp(bActive, dwThreadID);
    if (!bActive)
        return;
    if (CDrummelinDoc* doc = runDocument())
        doc->NotifyViews(nullptr, runhint::kReloadCompatibility, nullptr);
}

void CMainFrame::OnRunViewReady(bool instrumentBarShown)
{
    CDrummelinDoc* doc = runDocument();
    if (doc == nullptr)
        return;
    CMDIFrameWnd* mainFrame = GetMDIFrame();
    if (doc->config) {
        SetTimer(kStatusTimer, kStatusPeriodMs);
        if (mainFrame == nullptr)
            return;
        if (!instrumentBarShown)
            mainFrame->PostMessage(WM_COMMAND, kToggleInstrumentBars, 0);
        if (mainFrame->MDIGetActive() == this && doc->mainViewIndex == 0)
            mainFrame->PostMessage(WM_COMMAND, kShowTableView, 0);
    } else if (mainFrame != nullptr && instrumentBarShown) {
        mainFrame->PostMessage(WM_COMMAND, kToggleInstrumentBars, 0);
    }
}

void CMainFrame::OnDocumentHint(CView*, std::uint32_t, CObject*)
{
    // The bars that show the status, the queue and the system's configuration join this frame later;
    // until then the views are all that the hints reach.
}

void CMainFrame::RequestAppClose()
{
    CWnd* main = AfxGetMainWnd();
    if (AfxGetApp() == nullptr || main == nullptr)
        return;
    main->PostMessage(WM_CLOSE, 0, 0);
    m_bClosing = 1;
}
