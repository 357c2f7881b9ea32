// The review window's bars: made in their fixed order when the window is created, then shown, hidden
// and docked for what is loaded and for the project's options.
#include "ExtractFrame.h"
#include "ReviewSpectralOptions.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysPolicyBase.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Result.h>
#include <model/ui/ShellApp.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <resources/review_ids.h>
#include <resources/reviewbars_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

namespace {

// Values of Result::resultType that hasSpectralData counts as spectral.
constexpr int kSpectralResultPda = 3;
constexpr int kSpectralResultMs = 4;

constexpr int kPatternOption = 13;
// ORed into a bar's existing style, never assigned alone, so the docking side given at creation is
// kept.
constexpr DWORD kBarExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

// The pattern bar belongs to projects with pattern matching, outside the edition.
bool patternBarWanted()
{
    // Without a current project there is no pattern bar. The answer is worked out afresh on each
    // call, so docking follows a change of project.
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->HasOption(kPatternOption) && !Environment::IsTolvane2();
}

// Hides a bar the project cannot use, so that it counts as absent and takes no input.
void retire(CFrameWnd& frame, CControlBar& bar)
{
    // The integration bar and others may not have a window yet, and such a bar is left alone.
    if (bar.GetSafeHwnd() == nullptr)
        return;
    frame.ShowControlBar(&bar, FALSE, FALSE);
    bar.SetWindowText("");
    // OnToggleBar and OnUpdateToggleBar take a disabled window to mean the project lacks the bar,
    // so its View menu command goes grey and does nothing.
    bar.EnableWindow(FALSE);
}

} // namespace

// The base class goes first because the bars need the frame's window as their parent. Returning -1
// makes the framework give up creating the window, so a frame never runs with only some of these
// bars.
int ExtractFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!createBars())
        return -1;
    // The main window re-docks the bars of the review-side windows once this one has its own.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_ARRANGE_REVIEW_BARS, 0);
    return 0;
}

// Makes a tool bar that may dock on any side but leaves placing it to the caller. Callers pass the
// same number as `id` and `caption`, since the window id also names the caption string. False when
// the window or its button resource fails.
bool ExtractFrame::createToolBar(MToolBar& bar, UINT id, UINT resource, UINT caption)
{
    if (!bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, id))
        return false;
    // Tool tips before the buttons: the buttons take their texts from them.
    bar.SetBarStyle(bar.GetBarStyle() | kBarExtras);
    if (!bar.LoadToolBar(resource, FALSE))
        return false;
    bar.SetWindowText(Resources::string(kw::res::StringId(caption)));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    return true;
}

// The order is binding: DockToTheRightOf needs its neighbour to exist already, so each bar is made
// after the one it is placed against. The first failure ends the method and, through OnCreate, the
// window. The integration bar is not made here; createIntegrationBar adds it later.
bool ExtractFrame::createBars()
{
    // Creates the frame's dock areas, which the DockControlBar calls below need.
    EnableDocking(CBRS_ALIGN_ANY);
    const bool edition = Environment::IsTolvane2();
    if (!createToolBar(m_wndToolBar, kReviewToolBarId, IDR_MAINFRAME, kReviewToolBarId))
        return false;
    // Review keeps its data through its own save commands: the program's file buttons have no review
    // document to act on.
    for (const UINT id : {UINT(ID_FILE_NEW), UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE)})
        m_wndToolBar.HideButton(id);
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    if (ShellApp* app = ShellApp::Get())
        app->RefreshMainMenu();

    // Made in the edition too and only then retired, so that later calls on the bar, such as those
    // in ArrangeBars, find a window.
    if (!m_wndAnnotateBar.Create(this, CBRS_TOP, 0))
        return false;
    if (edition) {
        retire(*this, m_wndAnnotateBar);
    } else {
        m_wndAnnotateBar.SetBarStyle(m_wndAnnotateBar.GetBarStyle() | kBarExtras);
        m_wndAnnotateBar.EnableDocking(CBRS_ALIGN_ANY);
        m_wndAnnotateBar.DockToTheRightOf(&m_wndToolBar);
    }

    // The bar is created for every project; only whether it is docked or hidden depends on the
    // options.
    if (!createToolBar(m_wndPatternBar, kPatternToolBarId, IDR_PATTERN_TOOLBAR, kPatternToolBarId))
        return false;
    if (patternBarWanted())
        m_wndPatternBar.DockToTheRightOf(&m_wndAnnotateBar);
    else
        ShowControlBar(&m_wndPatternBar, FALSE, FALSE);

    if (!createToolBar(m_wnd3DBar, k3DToolBarId, IDR_3D_TOOLBAR, k3DToolBarId))
        return false;
    m_wnd3DBar.DockToTheRightOf(patternBarWanted() ? static_cast<CControlBar*>(&m_wndPatternBar)
                                                   : static_cast<CControlBar*>(&m_wndToolBar));

    if (!m_wndNavigator.CreateFor(this, m_pDoc))
        return false;
    DockControlBar(&m_wndNavigator, AFX_IDW_DOCKBAR_LEFT);
    ShowControlBar(&m_wndNavigator, FALSE, FALSE);
    if (!m_wndExpressBar.Create(this, true))
        return false;
    DockControlBar(&m_wndExpressBar, AFX_IDW_DOCKBAR_BOTTOM);
    m_wndExpressBar.LoadBarPrefs();

    if (!createToolBar(m_wndDisplayBar, kDisplayToolBarId, IDR_DISPLAY_TOOLBAR, kDisplayToolBarId))
        return false;
    // Starts a second chain along the top: the extraction bar is placed against this bar, and the
    // spectral-index bar against the extraction bar.
    DockControlBar(&m_wndDisplayBar, AFX_IDW_DOCKBAR_TOP);
    if (!m_wndExtractionBar.Create(this, edition ? IDD_EXTRACTION_BAR_EDITION : IDD_EXTRACTION_BAR, CBRS_TOP,
                                   0))
        return false;
    m_wndExtractionBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndExtractionBar.DockToTheRightOf(&m_wndDisplayBar);
    if (!createToolBar(m_wndSpectralIndexBar, kSpectralIndexToolBarId, IDR_SPECTRAL_INDEX_TOOLBAR,
                       kSpectralIndexToolBarId))
        return false;
    m_wndSpectralIndexBar.DockToTheRightOf(&m_wndExtractionBar);
    // Stays hidden until ArrangeBars finds both spectral data and the spectral-index menu in
    // place.
    ShowControlBar(&m_wndSpectralIndexBar, FALSE, FALSE);
    // Comes after the last step that can fail, so the document is never given the navigator of a
    // frame whose bars were not completed. The bar remains a member of the frame.
    if (m_pDoc != nullptr)
        m_pDoc->SetNavigatorBar(&m_wndNavigator);
    return true;
}

// Runs apart from createBars because the dialog template depends on the project's options, which
// are known only after logon.
bool ExtractFrame::createIntegrationBar()
{
    // The older template needs the policy to be on and Tarnwick not allowed. With the policy on
    // and no project it is chosen; with the policy on and a project that allows Tarnwick, the
    // width template is used.
    const ProjectContext* context = ProjectContext::Current();
    const bool oldStyle =
        SysPolicyBase::Use30XStylePwAndThreshold() && (context == nullptr || !context->AllowTarnwick());
    if (!m_wndIntegrationBar.Create(this, oldStyle ? IDD_INTEGRATION_BAR : IDD_INTEGRATION_BAR_WIDTH,
                                    CBRS_TOP, 0))
        return false;
    m_wndIntegrationBar.SetBarStyle(m_wndIntegrationBar.GetBarStyle() | kBarExtras);
    m_wndIntegrationBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndIntegrationBar.DockToTheRightOf(&m_wndDisplayBar);
    m_wndIntegrationBar.SetDocument(m_pDoc);
    m_wndExtractionBar.SetDocument(m_pDoc);
    // Moves the extraction bar from its first place beside the display bar, giving the order
    // display, integration, extraction.
    m_wndExtractionBar.DockToTheRightOf(&m_wndIntegrationBar);
    return true;
}

// Loaded 3D rows settle the question at once; otherwise one PDA or MS result is enough. With no 3D
// rows and results of types 1 and 4, the second result makes it true. Entries without a result are
// skipped.
bool ExtractFrame::hasSpectralData() const
{
    if (m_pDoc == nullptr)
        return false;
    if (m_pDoc->m_rows3D.GetSize() > 0)
        return true;
    for (int i = 0; i < m_pDoc->m_entries.GetSize(); ++i) {
        const Result* result = m_pDoc->m_entries[i]->m_pResult;
        if (result != nullptr &&
            (result->resultType == kSpectralResultPda || result->resultType == kSpectralResultMs))
            return true;
    }
    return false;
}

// Can be called repeatedly, whenever the loaded data changes. The flag turns away a nested call
// made while bars are being shown or docked, and must be cleared on the way out or later calls
// would do nothing.
void ExtractFrame::ArrangeBars()
{
    if (GetSafeHwnd() == nullptr || m_bArranging)
        return;
    m_bArranging = true;
    if (Environment::IsTolvane2())
        ShowControlBar(&m_wndAnnotateBar, FALSE, FALSE);
    else
        m_wndAnnotateBar.DockToTheRightOf(&m_wndToolBar);
    // The frame can be arranged before createIntegrationBar has run.
    if (m_wndIntegrationBar.GetSafeHwnd() != nullptr)
        m_wndIntegrationBar.DockToTheRightOf(&m_wndDisplayBar);
    if (patternBarWanted())
        m_wndPatternBar.DockToTheRightOf(&m_wndAnnotateBar);
    else
        ShowControlBar(&m_wndPatternBar, FALSE, FALSE);
    // Without spectral options these three bars are left untouched here, since
    // ApplyProjectOptionsToBars retires them.
    if (reviewpanes::HasSpectralOptions()) {
        const bool spectral = hasSpectralData();
        ShowControlBar(&m_wnd3DBar, spectral ? TRUE : FALSE, FALSE);
        ShowControlBar(&m_wndExtractionBar, spectral ? TRUE : FALSE, FALSE);
        ShowControlBar(&m_wndSpectralIndexBar, spectral && m_bSpectralIndexMenu ? TRUE : FALSE, FALSE);
        if (spectral) {
            m_wnd3DBar.DockToTheRightOf(patternBarWanted() ? static_cast<CControlBar*>(&m_wndPatternBar)
                                                           : static_cast<CControlBar*>(&m_wndAnnotateBar));
            if (m_wndIntegrationBar.GetSafeHwnd() != nullptr)
                m_wndExtractionBar.DockToTheRightOf(&m_wndIntegrationBar);
        }
    }
    // Laid out while the flag is still set, so an ArrangeBars call set off by the layout returns
    // at once.
    RecalcLayout();
    m_bArranging = false;
}

// Decides by the project's options alone, whereas ArrangeBars also looks at the loaded data.
// loadBarState calls this one first, then ArrangeBars.
void ExtractFrame::ApplyProjectOptionsToBars()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const bool spectral = reviewpanes::HasSpectralOptions();
    if (!spectral) {
        for (CControlBar* bar :
             std::initializer_list<CControlBar*>{&m_wndExtractionBar, &m_wndSpectralIndexBar, &m_wnd3DBar})
            retire(*this, *bar);
        // An integration bar that is hidden is not docked again.
        if (m_wndIntegrationBar.GetSafeHwnd() != nullptr && m_wndIntegrationBar.IsVisible())
            m_wndIntegrationBar.DockToTheRightOf(&m_wndDisplayBar);
    }
    if (!patternBarWanted()) {
        retire(*this, m_wndPatternBar);
        // The 3D bar may have been placed against the pattern bar just retired, so it is anchored
        // to the annotation bar instead.
        if (spectral)
            m_wnd3DBar.DockToTheRightOf(&m_wndAnnotateBar);
    }
    RecalcLayout();
}
