/*
 * Builds the calibration window: a splitter with form, plots and tables stacked from top to
 * bottom, and up to four tool bars docked in a row. Bars are made in OnCreate and the panes in
 * OnCreateClient; m_bPanesCreated keeps OnSize from touching panes that do not exist yet. Each bar
 * is docked relative to the one before it, so the order of docking decides the layout, and which
 * bars appear depends on the edition, the project options and the document's spectral data. The
 * frame also sends the review's remembered component to the views on focus, and settles pending
 * point edits on closing.
 */
#include "CalibFrame.h"

#include "CIPTableView.h"
#include "CalibFormView.h"
#include "CalibPlotsTabWnd.h"
#include "CalibTableTabWnd.h"
#include "CalibWindowState.h"
#include "ResultProjectOptions.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <resources/calibwindow_ids.h>
#include <resources/reviewbars_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>

IMPLEMENT_DYNCREATE(CalibFrame, AcquisitionBarFrame)

BEGIN_MESSAGE_MAP(CalibFrame, AcquisitionBarFrame)
ON_COMMAND(ID_ARRANGE_REVIEW_BARS, &CalibFrame::OnArrangeBars)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kCalibBarExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

bool calibPatternBarWanted()
{
    return resultoptions::Has(resultoptions::kPattern) && !Environment::IsTolvane2();
}

bool calibSpectralProject()
{
    return resultoptions::Has(resultoptions::kPda) || resultoptions::Has(resultoptions::kMs);
}

} // namespace

CalibFrame::CalibFrame() = default;
CalibFrame::~CalibFrame() = default;

// The tables take what is left, so rounding down the other two loses no pixel: a height of 1000
// gives 400 for the form, 270 for the plots and 330 for the tables.
CalibFrame::PaneHeights CalibFrame::HeightsFor(int clientHeight)
{
    const float h = float(clientHeight);
    PaneHeights heights{};
    heights.form = int(h * 0.4f);
    heights.plots = int(h * 0.27f);
    heights.tables = clientHeight - heights.plots - heights.form;
    return heights;
}

ReviewDoc* CalibFrame::document()
{
    return dynamic_cast<ReviewDoc*>(GetActiveDocument());
}

BOOL CalibFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The restored size comes from the members that OnSize keeps up to date. The window opens
    // maximised and has no system menu or size boxes.
    cs.cx = m_nWidth;
    cs.cy = m_nHeight;
    cs.style = (cs.style & ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) | WS_MAXIMIZE;
    return AcquisitionBarFrame::PreCreateWindow(cs);
}

void CalibFrame::OnUpdateFrameTitle(BOOL)
{
    // The parameter is ignored, so the document's name is not added to the title.
    SetWindowText(Resources::string(IDS_CALIB_WINDOW_TITLE));
}

int CalibFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (AcquisitionBarFrame::OnCreate(lpcs) == -1 || !createBars())
        return -1;
    // The main window sends the re-docking back once the window is made.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_ARRANGE_REVIEW_BARS, 0);
    return 0;
}

bool CalibFrame::createToolBar(MToolBar& bar, UINT id, UINT resource)
{
    if (!bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, id))
        return false;
    bar.SetBarStyle(bar.GetBarStyle() | kCalibBarExtras);
    if (!bar.LoadToolBar(resource, FALSE))
        return false;
    // The bar's id doubles as the id of its title string, so a new bar needs a string under the
    // same number.
    bar.SetWindowText(Resources::string(kw::res::StringId(id)));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    return true;
}

bool CalibFrame::createBars()
{
    const bool edition = Environment::IsTolvane2();
    if (!createToolBar(m_wndToolBar, kMainToolBarId, IDR_MAINFRAME))
        return false;
    // The calibration is kept through the review's own commands: the program's file buttons have no
    // document to act on here.
    for (const UINT id : {UINT(ID_FILE_NEW), UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE)})
        m_wndToolBar.HideButton(id);
    EnableDocking(CBRS_ALIGN_ANY);
    // The main bar is docked first because the other bars are placed to the right of it, directly
    // or through a neighbour.
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);

    if (!m_wndAnnotateBar.Create(this, CBRS_TOP, 0))
        return false;
    m_wndAnnotateBar.SetBarStyle(m_wndAnnotateBar.GetBarStyle() | kCalibBarExtras);
    if (edition) {
        // The bar is created even where it is not wanted, and just hidden, so that the later
        // arranging can address it in both editions.
        ShowControlBar(&m_wndAnnotateBar, FALSE, FALSE);
    } else {
        m_wndAnnotateBar.EnableDocking(CBRS_ALIGN_ANY);
        m_wndAnnotateBar.DockToTheRightOf(&m_wndToolBar);
    }

    if (!createToolBar(m_wndPatternBar, kPatternToolBarId, IDR_PATTERN_TOOLBAR))
        return false;
    if (calibPatternBarWanted())
        m_wndPatternBar.DockToTheRightOf(&m_wndAnnotateBar);
    else
        ShowControlBar(&m_wndPatternBar, FALSE, FALSE);

    if (!createToolBar(m_wnd3DBar, k3DToolBarId, IDR_3D_TOOLBAR))
        return false;
    m_wnd3DBar.DockToTheRightOf(calibPatternBarWanted() ? static_cast<CControlBar*>(&m_wndPatternBar)
                                                        : static_cast<CControlBar*>(&m_wndToolBar));
    return true;
}

BOOL CalibFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_wndSplitter.Create(this, DynSplitterWnd::kStacked, pContext))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    const PaneHeights heights = HeightsFor(client.Height());
    const int width = client.Width();
    if (m_wndSplitter.AddPane(RUNTIME_CLASS(CalibFormView), CSize(width, heights.form), 0) == nullptr ||
        m_wndSplitter.AddPane(RUNTIME_CLASS(CalibPlotsTabWnd), CSize(width, heights.plots), 0) == nullptr ||
        m_wndSplitter.AddPane(RUNTIME_CLASS(CalibTableTabWnd), CSize(width, heights.tables), 0) == nullptr)
        return FALSE;
    // Set after all three panes exist. Size messages that arrive during creation go to the base
    // class alone.
    m_bPanesCreated = true;
    // The form answers the frame's view commands, as the window's first view.
    if (auto* form = dynamic_cast<CView*>(m_wndSplitter.GetPane(RUNTIME_CLASS(CalibFormView))))
        SetActiveView(form, FALSE);
    return TRUE;
}

void CalibFrame::OnSize(UINT nType, int cx, int cy)
{
    // Minimising reports a size of zero; the panes and the remembered size then stay as they were.
    if (m_bPanesCreated && cx > 0 && cy > 0) {
        m_wndSplitter.ResizePanes(cx, cy);
        m_nWidth = cx;
        m_nHeight = cy;
    }
    AcquisitionBarFrame::OnSize(nType, cx, cy);
    if (m_bPanesCreated)
        ArrangeBars();
}

void CalibFrame::OnSetFocus(CWnd* pOldWnd)
{
    static bool inside = false;
    // Handling the hint can open a dialog, and closing that gives the focus back to this window.
    // The guard stops that return from sending the hint a second time from within the first.
    if (inside)
        return;
    inside = true;
    AcquisitionBarFrame::OnSetFocus(pOldWnd);
    // Back in the window, the curve of the component the review last chose is offered again.
    if (ReviewDoc* doc = document(); doc != nullptr && doc->m_pCalib != nullptr && !calibwindow::IsGpc(*doc))
        doc->UpdateAllViews(nullptr, reviewhint::kSelectCurveByName, doc->m_curveName);
    inside = false;
}

void CalibFrame::OnClose()
{
    // The point table is asked first, as it can keep the window open. The curve is refitted after
    // it agrees, so closing takes up the pending edits and the other views receive the new fit.
    if (auto* tables = dynamic_cast<CalibTableTabWnd*>(m_wndSplitter.GetPane(RUNTIME_CLASS(CalibTableTabWnd))))
        if (CIPTableView* points = tables->GetPointTable(); points != nullptr && !points->CanLeave())
            return;
    if (ReviewDoc* doc = document(); doc != nullptr && doc->m_bCurveStale != 0 &&
                                      m_wndSplitter.GetPane(RUNTIME_CLASS(CalibFormView)) != nullptr) {
        doc->RecalculateCalCurve(true);
        doc->UpdateAllViews(nullptr, reviewhint::kCurve, doc->m_pCurve);
    }
    AcquisitionBarFrame::OnClose();
}

// Goes further than hiding: the bar also loses its title and is disabled. ArrangeBars, in
// contrast, merely hides bars, since it may show them again.
void CalibFrame::retire(CControlBar& bar)
{
    ShowControlBar(&bar, FALSE, FALSE);
    bar.SetWindowText("");
    bar.EnableWindow(FALSE);
}

// Runs after each resize once the panes exist, and docks the bars anew from left to right because
// their places depend on one another. In a project without spectral options the 3D bar is left as
// OnArrangeBars put it.
void CalibFrame::ArrangeBars()
{
    if (GetSafeHwnd() == nullptr || m_wndToolBar.GetSafeHwnd() == nullptr)
        return;
    const bool edition = Environment::IsTolvane2();
    if (edition)
        ShowControlBar(&m_wndAnnotateBar, FALSE, FALSE);
    else
        m_wndAnnotateBar.DockToTheRightOf(&m_wndToolBar);
    if (calibPatternBarWanted())
        m_wndPatternBar.DockToTheRightOf(&m_wndAnnotateBar);
    else
        ShowControlBar(&m_wndPatternBar, FALSE, FALSE);
    if (calibSpectralProject()) {
        const ReviewDoc* doc = document();
        // The project options alone do not bring up the 3D bar; the document must hold spectral
        // data as well. This is tested on each call, so the bar can come and go with the data.
        if (doc == nullptr || !doc->HasSpectralData()) {
            ShowControlBar(&m_wnd3DBar, FALSE, FALSE);
        } else {
            ShowControlBar(&m_wnd3DBar, TRUE, FALSE);
            // The left neighbour is the last bar in use: the pattern bar if wanted, otherwise the
            // main bar in the edition that hides the annotation bar, otherwise the annotation bar.
            m_wnd3DBar.DockToTheRightOf(calibPatternBarWanted() ? static_cast<CControlBar*>(&m_wndPatternBar)
                                        : edition               ? static_cast<CControlBar*>(&m_wndToolBar)
                                                                : static_cast<CControlBar*>(&m_wndAnnotateBar));
        }
    }
    RecalcLayout();
}

// Answers the command that OnCreate posts through the main window. Unlike ArrangeBars it retires
// the bars the project has no use for, and it does not look at the document's data.
void CalibFrame::OnArrangeBars()
{
    const bool edition = Environment::IsTolvane2();
    if (edition)
        ShowControlBar(&m_wndAnnotateBar, FALSE, FALSE);
    else
        m_wndAnnotateBar.DockToTheRightOf(&m_wndToolBar);
    if (calibPatternBarWanted()) {
        m_wndPatternBar.DockToTheRightOf(&m_wndAnnotateBar);
        m_wnd3DBar.DockToTheRightOf(&m_wndPatternBar);
    } else {
        m_wnd3DBar.DockToTheRightOf(&m_wndToolBar);
    }
    if (!calibSpectralProject())
        retire(m_wnd3DBar);
    if (!calibPatternBarWanted()) {
        retire(m_wndPatternBar);
        // With the pattern bar retired, a spectral project's 3D bar moves from its first place
        // beside the main bar to the right of the annotation bar.
        if (calibSpectralProject())
            m_wnd3DBar.DockToTheRightOf(&m_wndAnnotateBar);
    }
    RecalcLayout();
}
