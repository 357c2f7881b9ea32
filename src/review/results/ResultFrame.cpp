/*
 * Builds the result window and keeps its bars in line with the edition, the project options and
 * the loaded data. OnCreate makes the bars once the base class has created the frame, then posts a
 * command that brings OnArrangeBars, which docks the bars and retires those the project cannot
 * use. From then on each size change runs ArrangeBars. Bars dock relative to one another, so their
 * order of creation and docking matters, and the document's m_nSpectrumBarShown carries the
 * spectrum bar's visibility between windows.
 */
#include "ResultFrame.h"

#include "BottomResultTabWnd.h"
#include "ResultProjectOptions.h"
#include "TopResultTabWnd.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <resources/resultviews_ids.h>
#include <resources/review_ids.h>
#include <resources/reviewbars_ids.h>
#include <review/ReviewDoc.h>

IMPLEMENT_DYNCREATE(ResultFrame, AcquisitionBarFrame)

BEGIN_MESSAGE_MAP(ResultFrame, AcquisitionBarFrame)
ON_MESSAGE(WM_MDIACTIVATE, &ResultFrame::OnMDIActivate)
ON_COMMAND(ID_VIEW_SPECTRUM_TOOLBAR, &ResultFrame::OnToggleSpectrumBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_SPECTRUM_TOOLBAR, &ResultFrame::OnUpdateToggleSpectrumBar)
ON_COMMAND(ID_ARRANGE_REVIEW_BARS, &ResultFrame::OnArrangeBars)
ON_COMMAND(ID_PREVIOUS_MATCH_HIT, &ResultFrame::OnPreviousHit)
ON_UPDATE_COMMAND_UI(ID_PREVIOUS_MATCH_HIT, &ResultFrame::OnUpdatePreviousHit)
ON_COMMAND(ID_NEXT_PEAK_SPECTRUM, &ResultFrame::OnNextSpectrum)
ON_COMMAND(ID_PREVIOUS_PEAK_SPECTRUM, &ResultFrame::OnPreviousSpectrum)
ON_UPDATE_COMMAND_UI(ID_PREVIOUS_PEAK_SPECTRUM, &ResultFrame::OnUpdatePreviousSpectrum)
ON_UPDATE_COMMAND_UI(ID_NEXT_PEAK_SPECTRUM, &ResultFrame::OnUpdateNextSpectrum)
ON_COMMAND(ID_NEXT_MATCH_HIT, &ResultFrame::OnNextHit)
ON_UPDATE_COMMAND_UI(ID_NEXT_MATCH_HIT, &ResultFrame::OnUpdateNextHit)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kResultBarExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr int kResultPaneHeight = 250;

// Besides deciding whether the pattern bar shows, this picks the bar that the 3D bar docks beside:
// a hidden pattern bar must not serve as its neighbour.
bool resultPatternBarWanted()
{
    return resultoptions::Has(resultoptions::kPattern) && !Environment::IsTolvane2();
}

bool resultSpectralProject()
{
    return resultoptions::Has(resultoptions::kPda) || resultoptions::Has(resultoptions::kMs);
}

} // namespace

ResultFrame::ResultFrame() = default;
ResultFrame::~ResultFrame() = default;

// Null while no document is active or when it is not a ReviewDoc, so callers test the result. The
// active document is that of the active view, which OnCreateClient sets before the bars are made.
ReviewDoc* ResultFrame::document()
{
    return dynamic_cast<ReviewDoc*>(GetActiveDocument());
}

TopResultTabWnd* ResultFrame::GetTopTabs() const
{
    // The splitter's window is tested first because its panes can be asked for only once it has
    // been created.
    return m_wndSplitter.m_hWnd != nullptr ? dynamic_cast<TopResultTabWnd*>(m_wndSplitter.GetPane(0, 0))
                                           : nullptr;
}

BottomResultTabWnd* ResultFrame::GetBottomTabs() const
{
    return m_wndSplitter.m_hWnd != nullptr ? dynamic_cast<BottomResultTabWnd*>(m_wndSplitter.GetPane(1, 0))
                                           : nullptr;
}

BOOL ResultFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without the system menu and the minimise and maximise boxes the window offers no buttons to
    // leave its maximised state.
    cs.style = (cs.style & ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) | WS_MAXIMIZE;
    return AcquisitionBarFrame::PreCreateWindow(cs);
}

// The flag is ignored, so the title stays the fixed string and no document name is added to it.
void ResultFrame::OnUpdateFrameTitle(BOOL)
{
    SetWindowText(Resources::string(IDS_RESULT_WINDOW_TITLE));
}

int ResultFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 from here makes Windows give up the window, so one bar that cannot be created
    // stops the whole frame.
    if (AcquisitionBarFrame::OnCreate(lpcs) == -1 || !createBars())
        return -1;
    // Size messages can arrive while the window is still being created; until this is set, OnSize
    // leaves the bars alone.
    m_bCreated = true;
    // The main window sends the re-docking back once the window is made.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_ARRANGE_REVIEW_BARS, 0);
    return 0;
}

bool ResultFrame::createToolBar(MToolBar& bar, UINT id, UINT resource)
{
    if (!bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, id))
        return false;
    bar.SetBarStyle(bar.GetBarStyle() | kResultBarExtras);
    if (!bar.LoadToolBar(resource, FALSE))
        return false;
    // The caption string has the same id as the bar, so a new bar needs a string resource under
    // its own id.
    bar.SetWindowText(Resources::string(kw::res::StringId(id)));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    return true;
}

// Each bar is created after the one it docks beside. The first failure ends the method with false,
// and OnCreate turns that into a failed window.
bool ResultFrame::createBars()
{
    const bool edition = Environment::IsTolvane2();
    if (!createToolBar(m_wndToolBar, kMainToolBarId, IDR_MAINFRAME))
        return false;
    // The results are kept through the review's own commands: the program's file buttons have no
    // document to act on here.
    for (const UINT id : {UINT(ID_FILE_NEW), UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE)})
        m_wndToolBar.HideButton(id);
    // The frame has to allow docking before a bar can be docked to it.
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);

    if (!m_wndAnnotateBar.Create(this, CBRS_TOP, 0))
        return false;
    m_wndAnnotateBar.SetBarStyle(m_wndAnnotateBar.GetBarStyle() | kResultBarExtras);
    if (edition) {
        ShowControlBar(&m_wndAnnotateBar, FALSE, FALSE);
    } else {
        m_wndAnnotateBar.EnableDocking(CBRS_ALIGN_ANY);
        m_wndAnnotateBar.DockToTheRightOf(&m_wndToolBar);
    }

    if (!createToolBar(m_wndPatternBar, kPatternToolBarId, IDR_PATTERN_TOOLBAR))
        return false;
    if (edition)
        ShowControlBar(&m_wndPatternBar, FALSE, FALSE);
    else
        m_wndPatternBar.DockToTheRightOf(&m_wndAnnotateBar);

    if (!createToolBar(m_wnd3DBar, k3DToolBarId, IDR_3D_TOOLBAR))
        return false;
    m_wnd3DBar.DockToTheRightOf(resultPatternBarWanted() ? static_cast<CControlBar*>(&m_wndPatternBar)
                                                         : static_cast<CControlBar*>(&m_wndToolBar));

    if (!createToolBar(m_wndSpectrumBar, kSpectrumToolBarId, IDR_SPECTRUM_TOOLBAR))
        return false;
    DockControlBar(&m_wndSpectrumBar, AFX_IDW_DOCKBAR_TOP);
    // A bar hidden in an earlier result window starts hidden here too; without a document it stays
    // shown.
    if (const ReviewDoc* doc = document(); doc != nullptr && doc->m_nSpectrumBarShown == 0)
        ShowControlBar(&m_wndSpectrumBar, FALSE, FALSE);
    return true;
}

BOOL ResultFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) ||
        !m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(TopResultTabWnd), CSize(200, 10), pContext) ||
        !m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(BottomResultTabWnd), CSize(200, 10), pContext))
        return FALSE;
    // Both rows get a preferred height of 250 and a minimum of 0, which replaces the token height
    // of 10 the panes were created with.
    m_wndSplitter.SetRowInfo(0, kResultPaneHeight, 0);
    m_wndSplitter.SetRowInfo(1, kResultPaneHeight, 0);
    // The peak table answers the frame's view commands, as the template's first view.
    if (auto* table = GetTopTabs() != nullptr ? dynamic_cast<CView*>(GetTopTabs()->GetTabView(0)) : nullptr)
        SetActiveView(table, FALSE);
    return TRUE;
}

void ResultFrame::OnSize(UINT nType, int cx, int cy)
{
    AcquisitionBarFrame::OnSize(nType, cx, cy);
    if (m_bCreated)
        ArrangeBars();
}

LRESULT ResultFrame::OnMDIActivate(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = AcquisitionBarFrame::OnMDIActivate(wParam, lParam);
    // For a child window lParam is the window being activated. The shared pointer is therefore
    // moved to this frame's bar only when this frame comes to the front, not when it loses
    // activation.
    if (reinterpret_cast<HWND>(lParam) == m_hWnd && m_wndAnnotateBar.GetSafeHwnd() != nullptr)
        MAnnotateBar::m_pAnnotateBar = &m_wndAnnotateBar;
    return result;
}

// Disabling matters beyond the bar itself: OnUpdateToggleSpectrumBar reads the enabled state and
// greys the menu command for a retired spectrum bar.
void ResultFrame::retire(CControlBar& bar)
{
    ShowControlBar(&bar, FALSE, FALSE);
    bar.SetWindowText("");
    bar.EnableWindow(FALSE);
}

// Can be called again at any time, as it works from the current state alone: it shows, hides and
// docks bars but does not retire or enable them. It returns early while the frame or the main tool
// bar has no window.
void ResultFrame::ArrangeBars()
{
    if (GetSafeHwnd() == nullptr || m_wndToolBar.GetSafeHwnd() == nullptr)
        return;
    const bool edition = Environment::IsTolvane2();
    if (edition)
        ShowControlBar(&m_wndAnnotateBar, FALSE, FALSE);
    else
        m_wndAnnotateBar.DockToTheRightOf(&m_wndToolBar);
    if (resultPatternBarWanted())
        m_wndPatternBar.DockToTheRightOf(&m_wndAnnotateBar);
    else
        ShowControlBar(&m_wndPatternBar, FALSE, FALSE);
    // In other projects the 3D and spectrum bars are left untouched, since OnArrangeBars has
    // already retired them.
    if (resultSpectralProject()) {
        const ReviewDoc* doc = document();
        if (doc == nullptr || !doc->HasSpectralData()) {
            ShowControlBar(&m_wnd3DBar, FALSE, FALSE);
            ShowControlBar(&m_wndSpectrumBar, FALSE, FALSE);
        } else {
            ShowControlBar(&m_wnd3DBar, TRUE, FALSE);
            // The user's choice of the spectrum bar outlives the window; spectral data does not undo it.
            ShowControlBar(&m_wndSpectrumBar, !edition && doc->m_nSpectrumBarShown != 0 ? TRUE : FALSE,
                           FALSE);
            // The neighbour is the nearest bar in use: the pattern bar if wanted, otherwise the
            // main tool bar in the edition, where the annotation bar is hidden, and the annotation
            // bar elsewhere.
            m_wnd3DBar.DockToTheRightOf(resultPatternBarWanted() ? static_cast<CControlBar*>(&m_wndPatternBar)
                                        : edition                ? static_cast<CControlBar*>(&m_wndToolBar)
                                                  : static_cast<CControlBar*>(&m_wndAnnotateBar));
        }
    }
    RecalcLayout();
}

// Unlike ArrangeBars, this goes by edition and project options only and does not ask whether
// spectral data is loaded. Nothing here enables a retired bar again.
void ResultFrame::OnArrangeBars()
{
    const bool edition = Environment::IsTolvane2();
    if (edition)
        ShowControlBar(&m_wndAnnotateBar, FALSE, FALSE);
    else
        m_wndAnnotateBar.DockToTheRightOf(&m_wndToolBar);
    if (resultPatternBarWanted()) {
        m_wndPatternBar.DockToTheRightOf(&m_wndAnnotateBar);
        m_wnd3DBar.DockToTheRightOf(&m_wndPatternBar);
    } else {
        m_wnd3DBar.DockToTheRightOf(&m_wndToolBar);
    }
    if (!resultSpectralProject()) {
        // The stored choice is cleared along with the bar, so the next result window on this
        // document creates its spectrum bar hidden.
        retire(m_wndSpectrumBar);
        if (ReviewDoc* doc = document())
            doc->m_nSpectrumBarShown = 0;
        retire(m_wnd3DBar);
    }
    if (!resultPatternBarWanted()) {
        retire(m_wndPatternBar);
        if (resultSpectralProject())
            m_wnd3DBar.DockToTheRightOf(&m_wndAnnotateBar);
    }
    RecalcLayout();
}

void ResultFrame::OnToggleSpectrumBar()
{
    ReviewDoc* doc = document();
    if (doc == nullptr || doc->m_bBusy != 0)
        return;
    // The new state comes from the bar itself and not from the document. Storing it afterwards
    // also keeps the next ArrangeBars from undoing the user's choice.
    const bool show = !m_wndSpectrumBar.IsVisible();
    ShowControlBar(&m_wndSpectrumBar, show ? TRUE : FALSE, FALSE);
    // The next result window starts with the bar as the user left it here.
    doc->m_nSpectrumBarShown = show ? 1 : 0;
}

void ResultFrame::OnUpdateToggleSpectrumBar(CCmdUI* pCmdUI)
{
    const ReviewDoc* doc = document();
    // The check mark needs an enabled command as well, so it disappears while the review is busy
    // even if the bar is visible.
    const bool enabled = doc != nullptr && doc->m_bBusy == 0 && m_wndSpectrumBar.IsWindowEnabled();
    pCmdUI->Enable(enabled ? TRUE : FALSE);
    pCmdUI->SetCheck(enabled && m_wndSpectrumBar.IsVisible() ? 1 : 0);
}
