/*
 * Builds the project document's child frame and ties its splitter, bars and views to commands and
 * notifications. Creation has a fixed order: the base OnCreate calls OnCreateClient, which notes
 * the document and fills the two panes, then createBars makes the bars, and only then does
 * m_created let OnSize lay the frame out. Later the frame passes events on: activation becomes a
 * view hint, unhandled commands go to the views, and a tab change updates the document's current
 * view type.
 */
#include "ProjectMainFrame.h"

#include "MObjectTreeView.h"
#include "ObjectView.h"
#include "ProjectDoc.h"
#include "ProjectHints.h"
#include "tables/ProjectBaseTableView.h"

#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CCreateContext.h>
#include <resources/Resources.h>
#include <resources/project_ids.h>
#include <views/MTabWnd.h>

IMPLEMENT_DYNCREATE(ProjectMainFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(ProjectMainFrame, CMDIChildWnd)
ON_WM_SHOWWINDOW()
ON_WM_ACTIVATEAPP()
ON_WM_SIZE()
ON_UPDATE_COMMAND_UI(ID_PROJECT_SELECT, &ProjectMainFrame::OnUpdateSelect)
ON_UPDATE_COMMAND_UI(ID_PROJECT_SELECTION_OTHER, &ProjectMainFrame::OnUpdateSelectionOther)
ON_MESSAGE(WM_TABCHANGED, &ProjectMainFrame::OnTabChanged)
END_MESSAGE_MAP()

namespace {

constexpr int kTreeColumnWidth = 15;
constexpr int kTreeColumnShownWidth = 180;
constexpr int kMinimumPane = 10;
constexpr SIZE kObjectViewSize{450, 100};

// Gives null when the frame has no active document or one of another class, so callers test the
// result.
ProjectDoc* projectDocument(CFrameWnd* frame)
{
    return dynamic_cast<ProjectDoc*>(frame->GetActiveDocument());
}

} // namespace

ProjectMainFrame::ProjectMainFrame() = default;
ProjectMainFrame::~ProjectMainFrame() = default;

BOOL ProjectMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Always maximised inside the main window, without a window menu of its own.
    cs.style &= ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    cs.style |= WS_MAXIMIZE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

void ProjectMainFrame::OnUpdateFrameTitle(BOOL)
{
    SetWindowText(Resources::string(IDS_PROJECT_WINDOW_TITLE));
}

// Runs inside the base class's OnCreate, so the document noted here is ready when createBars picks
// the bar layout. Both panes are attempted before the results are joined; if either fails,
// creation of the frame fails.
BOOL ProjectMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    m_pCreatingDocument = pContext != nullptr ? pContext->m_pCurrentDoc : nullptr;
    // The splitter takes the id of the frame's main pane, the child that gets the area the bars
    // leave free.
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) {
        return FALSE;
    }
    const BOOL tree = m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(MObjectTreeView),
                                               CSize(kTreeColumnWidth, 100), pContext);
    const BOOL objects = m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(ObjectView), kObjectViewSize, pContext);
    m_wndSplitter.SetColumnInfo(0, kTreeColumnWidth, kMinimumPane);
    return tree && objects;
}

// Hides the tree pane without destroying it, so KeepTreeColumn can show it again. The minimum
// width drops to 0 together with the width.
void ProjectMainFrame::RemoveTreeColumn()
{
    if (CWnd* tree = m_wndSplitter.GetPane(0, 0)) {
        tree->ShowWindow(SW_HIDE);
    }
    m_wndSplitter.SetColumnInfo(0, 0, 0);
    m_wndSplitter.RecalcLayout();
}

void ProjectMainFrame::KeepTreeColumn()
{
    if (CWnd* tree = m_wndSplitter.GetPane(0, 0)) {
        tree->ShowWindow(SW_SHOW);
    }
    // The column was created only 15 wide, so the usable width of 180 is set here, and the minimum
    // of 10 is put back.
    m_wndSplitter.SetColumnInfo(0, kTreeColumnShownWidth, kMinimumPane);
    m_wndSplitter.RecalcLayout();
}

int ProjectMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The order matters: the bars need the existing frame window and the document noted while the
    // base call runs. -1 makes window creation fail.
    if (CMDIChildWnd::OnCreate(lpcs) == -1 || !createBars()) {
        return -1;
    }
    m_created = true;
    return 0;
}

void ProjectMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    // Size messages can arrive while the frame is still being created; until the bars exist there
    // is no full layout to compute.
    if (m_created) {
        RecalcLayout();
    }
}

void ProjectMainFrame::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMDIChildWnd::OnShowWindow(bShow, nStatus);
    // m_shown is not reset, so hiding the frame and showing it again leaves the log-on flag alone.
    if (bShow && !m_shown) {
        m_shown = true;
        ProjectLogOnPending = false;
    }
}

void ProjectMainFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMDIChildWnd::OnActivateApp(bActive, dwThreadID);
    if (!bActive) {
        return;
    }
    if (ProjectDoc* doc = projectDocument(this)) {
        // A null sender means that no view is left out of the update.
        doc->UpdateAllViews(nullptr, projecthint::kApplicationActivated.code);
    }
}

BOOL ProjectMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The normal route comes first. The loop below runs only for what that route leaves unhandled,
    // and the first view that accepts the command ends it.
    if (CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    // Every table of the window may take a command of the bars, not only the one shown.
    CDocument* document = GetActiveDocument();
    if (document == nullptr) {
        return FALSE;
    }
    POSITION position = document->GetFirstViewPosition();
    while (position != nullptr) {
        CView* view = document->GetNextView(position);
        if (view != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
            return TRUE;
        }
    }
    return FALSE;
}

void ProjectMainFrame::OnUpdateSelect(CCmdUI* pCmdUI)
{
    ProjectDoc* document = projectDocument(this);
    // Only the value 1 enables the action. The button in the selection bar is set separately, to
    // the same state as the command.
    const BOOL enable = document != nullptr && document->selectionActionEnabled == 1;
    pCmdUI->Enable(enable);
    if (CWnd* button = m_wndSelectionBar.GetDlgItem(IDC_PROJECT_SELECT)) {
        button->EnableWindow(enable);
    }
}

void ProjectMainFrame::OnUpdateSelectionOther(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    if (CWnd* button = m_wndSelectionBar.GetDlgItem(IDC_PROJECT_SELECTION_OTHER)) {
        button->EnableWindow(TRUE);
    }
}

// wParam is the index of the new tab and lParam the tab window that sent the message. Messages
// from a tab window other than the object view's are ignored.
LRESULT ProjectMainFrame::OnTabChanged(WPARAM wParam, LPARAM lParam)
{
    auto* tabs = reinterpret_cast<MTabWnd*>(lParam);
    ProjectDoc* document = projectDocument(this);
    ObjectView* objects = document != nullptr ? document->GetObjectView() : nullptr;
    if (objects == nullptr || tabs != objects->GetTabWnd()) {
        return 0;
    }
    // A view that is not a project table leaves the current view type as it was. The document is
    // not null here, because the object view was obtained from it.
    if (auto* table = dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(int(wParam)))) {
        document->currentViewType = table->GetViewType();
    }
    return 0;
}
