/*
 * Builds a review side window's tool bars and keeps them docked in one row, each to the right of
 * its neighbour. OnCreate makes every bar, sets m_bBarsCreated and posts a command that runs
 * ApplyProjectOptionsToBars once the message loop gets to it. After that each resize goes through
 * ArrangeBars, which also looks at whether 3D data is loaded. Both arranging methods return at
 * once while the flag is false. Frames share the static MAnnotateBar::m_pAnnotateBar, which
 * follows the activated frame that has an annotation bar.
 */
#include "ReviewSideFrame.h"

#include "ReviewDoc.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/ui/ShellApp.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <resources/reviewbars_ids.h>

IMPLEMENT_DYNAMIC(ReviewSideFrame, AcquisitionBarFrame)

BEGIN_MESSAGE_MAP(ReviewSideFrame, AcquisitionBarFrame)
ON_COMMAND(ID_ARRANGE_REVIEW_BARS, &ReviewSideFrame::ApplyProjectOptionsToBars)
ON_MESSAGE(WM_MDIACTIVATE, &ReviewSideFrame::OnMDIActivate)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kSideBarExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr int kSidePatternOption = 13;
constexpr int kSidePdaOption = 1;
constexpr int kSideMsOption = 5;

// Without a current project every option reads as off, so the bars that depend on options stay
// hidden.
bool sideOption(int option)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->HasOption(option);
}

} // namespace

ReviewSideFrame::ReviewSideFrame(bool withAnnotationBar)
{
    if (withAnnotationBar)
        m_annotateBar = std::make_unique<MAnnotateBar>();
}

// Another frame may have set the shared pointer since, so it is cleared only while it still points
// at this frame's bar, which is deleted right after this body.
ReviewSideFrame::~ReviewSideFrame()
{
    if (m_annotateBar && MAnnotateBar::m_pAnnotateBar == m_annotateBar.get())
        MAnnotateBar::m_pAnnotateBar = nullptr;
}

bool ReviewSideFrame::PatternAllowed()
{
    return sideOption(kSidePatternOption) && !Environment::IsTolvane2();
}

bool ReviewSideFrame::Has3DOptions()
{
    return sideOption(kSidePdaOption) || sideOption(kSideMsOption);
}

bool ReviewSideFrame::ThreeDDataLoaded()
{
    const ShellApp* app = ShellApp::Get();
    const ReviewDoc* review = app != nullptr ? app->GetReviewDocument() : nullptr;
    return review != nullptr && review->HasSpectralData();
}

// Taking away the system menu and both size boxes leaves no title-bar button to restore or
// minimise the window, which opens maximised.
BOOL ReviewSideFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style = (cs.style & ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) | WS_MAXIMIZE;
    return AcquisitionBarFrame::PreCreateWindow(cs);
}

// The bar's id doubles as the id of its caption string, so a new bar needs a string resource with
// the same number. A false return makes OnCreate return -1, which ends the creation of the window.
bool ReviewSideFrame::createToolBar(MToolBar& bar, UINT id, UINT resource)
{
    if (!bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, id))
        return false;
    bar.SetBarStyle(bar.GetBarStyle() | kSideBarExtras);
    if (!bar.LoadToolBar(resource, FALSE))
        return false;
    bar.SetWindowText(Resources::string(kw::res::StringId(id)));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    return true;
}

// Callers ask for this only when PatternAllowed() holds. That rules out the edition, the one case
// where the annotation bar is hidden, so the pattern bar does not dock beside a hidden bar.
CControlBar& ReviewSideFrame::patternAnchor()
{
    if (m_annotateBar)
        return *m_annotateBar;
    return m_standardBar;
}

void ReviewSideFrame::hide(CControlBar& bar)
{
    ShowControlBar(&bar, FALSE, FALSE);
}

int ReviewSideFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (AcquisitionBarFrame::OnCreate(lpcs) == -1)
        return -1;
    const bool edition = Environment::IsTolvane2();
    if (!createToolBar(m_standardBar, kStandardToolBarId, IDR_MAINFRAME))
        return -1;
    // The review keeps its data through its own commands: the program's file buttons have nothing to act on.
    for (const UINT id : {UINT(ID_FILE_NEW), UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE)})
        m_standardBar.HideButton(id);
    // The frame has to accept docking before the first DockControlBar, because this call creates
    // the dock bars that the tool bars go into.
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_standardBar, AFX_IDW_DOCKBAR_TOP);
    if (m_annotateBar) {
        if (!m_annotateBar->Create(this, CBRS_TOP, 0))
            return -1;
        m_annotateBar->SetWindowText("");
        m_annotateBar->SetBarStyle(m_annotateBar->GetBarStyle() | kSideBarExtras);
        if (edition) {
            hide(*m_annotateBar);
        } else {
            m_annotateBar->EnableDocking(CBRS_ALIGN_ANY);
            m_annotateBar->DockToTheRightOf(&m_standardBar);
        }
    }
    if (!createToolBar(m_patternBar, kPatternToolBarId, IDR_PATTERN_TOOLBAR))
        return -1;
    if (PatternAllowed())
        m_patternBar.DockToTheRightOf(&patternAnchor());
    else
        hide(m_patternBar);
    if (!createToolBar(m_threeDBar, k3DToolBarId, IDR_3D_TOOLBAR))
        return -1;
    m_threeDBar.DockToTheRightOf(PatternAllowed() ? static_cast<CControlBar*>(&m_patternBar) : &m_standardBar);
    // Set only after the last bar exists: a WM_SIZE that arrives during creation would otherwise
    // make ArrangeBars dock bars that have no window yet.
    m_bBarsCreated = true;
    // The main window hands the command to the active window, which is this one once it is shown.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_ARRANGE_REVIEW_BARS, 0);
    return 0;
}

void ReviewSideFrame::OnSize(UINT nType, int cx, int cy)
{
    AcquisitionBarFrame::OnSize(nType, cx, cy);
    if (m_bBarsCreated)
        ArrangeBars();
}

// lParam holds the handle of the window being activated, so the shared pointer is set on
// activation and left alone on deactivation.
LRESULT ReviewSideFrame::OnMDIActivate(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = AcquisitionBarFrame::OnMDIActivate(wParam, lParam);
    if (reinterpret_cast<HWND>(lParam) == m_hWnd && m_annotateBar && m_annotateBar->GetSafeHwnd() != nullptr)
        MAnnotateBar::m_pAnnotateBar = m_annotateBar.get();
    return result;
}

void ReviewSideFrame::ApplyProjectOptionsToBars()
{
    if (!m_bBarsCreated)
        return;
    if (m_annotateBar) {
        if (Environment::IsTolvane2())
            hide(*m_annotateBar);
        else
            m_annotateBar->DockToTheRightOf(&m_standardBar);
    }
    const bool pattern = PatternAllowed();
    // The anchor is the bar the 3D bar will stand beside: the pattern bar when it is offered,
    // otherwise the standard bar.
    CControlBar* anchor = &m_standardBar;
    if (pattern) {
        m_patternBar.DockToTheRightOf(&patternAnchor());
        anchor = &m_patternBar;
    } else {
        hide(m_patternBar);
    }
    m_threeDBar.DockToTheRightOf(anchor);
    if (!Has3DOptions()) {
        hide(m_threeDBar);
        if (pattern)
            m_patternBar.DockToTheRightOf(&patternAnchor());
    }
    RecalcLayout(TRUE);
}

void ReviewSideFrame::ArrangeBars()
{
    if (!m_bBarsCreated || GetSafeHwnd() == nullptr)
        return;
    const bool edition = Environment::IsTolvane2();
    if (m_annotateBar) {
        if (edition)
            hide(*m_annotateBar);
        else
            m_annotateBar->DockToTheRightOf(&m_standardBar);
    }
    const bool pattern = PatternAllowed();
    // Docking runs from left to right, since each bar is placed relative to one that must already
    // be in position.
    if (pattern) {
        m_patternBar.DockToTheRightOf(&patternAnchor());
    } else {
        hide(m_patternBar);
        if (m_annotateBar)
            m_threeDBar.DockToTheRightOf(&m_standardBar);
    }
    // Without PDA or MS options the 3D bar is left as it is here; ApplyProjectOptionsToBars has
    // the step that hides it.
    if (Has3DOptions()) {
        const bool loaded = ThreeDDataLoaded();
        ShowControlBar(&m_threeDBar, loaded ? TRUE : FALSE, FALSE);
        if (loaded) {
            // The 3D bar goes beside the rightmost bar that is showing: pattern, else annotation
            // outside the edition, else standard.
            CControlBar* left = &m_standardBar;
            if (pattern)
                left = &m_patternBar;
            else if (m_annotateBar && !edition)
                left = m_annotateBar.get();
            m_threeDBar.DockToTheRightOf(left);
        }
    }
    RecalcLayout(TRUE);
}
