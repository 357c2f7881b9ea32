// The review side shown in two windows at once (review above the processing method, or review beside mass
// analysis), the acquisition bars of every window shown or hidden together, and closing the secondary
// review windows.
#include "MDIFrameWnd.h"
#include "TolvaneApp.h"

#include <acquisition/CExpressDlgBar.h>
#include <base/data/ProjectContext.h>
#include <dialogs/LcCompFormView.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <resources/app_ids.h>
#include <resources/review_ids.h>
#include <resources/switching_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/views/TreeDBar.h>
#include <views/MTabWnd.h>

namespace {

// Places the review window together with a second window and keeps two flags for it: m_splits[0]
// for review above the processing method, m_splits[1] for review beside mass analysis. Turning one
// split on clears the other flag first, and OnSize repeats the layout of whichever flag is set.
// The layouts look the frames up on each call and place only visible ones, so the windows must be
// opened before a layout runs. Toggling the instrument bar consults both flags, because a frame in
// a split must not be maximised.
ReviewDoc* splitReviewDoc()
{
    return TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetReviewDocument() : nullptr;
}

bool splitBarsShown()
{
    return TolvaneApp::GetApp() != nullptr && TolvaneApp::GetApp()->showAcquisitionBar();
}

// The acquisition bar a frame holds, or null (the mass-analysis window has none).
CExpressDlgBar* splitExpressBarOf(const CFrameWnd* frame)
{
    if (frame == nullptr) {
        return nullptr;
    }
    for (CExpressDlgBar* bar : CExpressDlgBar::Bars()) {
        if (bar->GetParentFrame() == frame) {
            return bar;
        }
    }
    return nullptr;
}

// A null pointer or a window without a handle counts as hidden, so callers can pass a lookup's
// result unchecked.
bool splitVisible(const CWnd* window)
{
    return window != nullptr && window->GetSafeHwnd() != nullptr && window->IsWindowVisible();
}

// Zero for a missing window, which callers read as taking no room. Visibility is not checked, so a
// hidden window still reports its width.
int splitClientWidth(const CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr) {
        return 0;
    }
    CRect rect;
    window->GetClientRect(&rect);
    return rect.Width();
}

int splitClientHeight(const CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr) {
        return 0;
    }
    CRect rect;
    window->GetClientRect(&rect);
    return rect.Height();
}

// A maximised child fills the client area whatever it is moved to: the split places restored windows.
void placeSplitFrame(CFrameWnd* frame, int x, int y, int width, int height)
{
    if (frame->IsZoomed()) {
        frame->ShowWindow(SW_RESTORE);
    }
    frame->MoveWindow(x, y, width, height);
}

} // namespace

// cx and cy are the area to divide, dx and dy the margins kept free at the right and bottom. With
// cx 1200, dx 8, cy 800, dy 60, a navigation bar of 200 and an acquisition bar of 100, the review
// window gets 992 by 350; the method starts at 350 and is 350 - 60 + 100 = 390 high, ending at
// 740, which is cy - dy.
void MDIFrameWnd::LayoutReviewMethodSplit(int cx, int dx, int cy, int dy)
{
    CFrameWnd* review = FindReviewFrame();
    CFrameWnd* method = FindProcessingMethodFrame();
    const int n = splitClientWidth(&m_wndNavBar);
    const int b = splitBarsShown() ? splitClientHeight(splitExpressBarOf(review)) : 0;
    if (splitVisible(review)) {
        const int height = cy - b;
        placeSplitFrame(review, 0, 0, cx - n - dx, height / 2);
        if (splitVisible(method)) {
            placeSplitFrame(method, 0, height / 2, cx - n - dx, height / 2 - dy + b);
        }
    } else if (splitVisible(method)) {
        // Without the review window above it the processing method takes the whole height.
        placeSplitFrame(method, 0, 0, cx - n - dx, cy - dy);
    }
}

// The review window is made as wide as its acquisition bar, and mass analysis takes the rest. With
// cx 1600, dx 150 and a bar of 600, mass analysis starts at 600 and is 850 wide; with the review
// window hidden it starts at 0 and is 1450 wide.
void MDIFrameWnd::LayoutMassAnalysisSplit(int cx, int dx, int cy, int dy)
{
    CFrameWnd* review = FindReviewFrame();
    CFrameWnd* mass = FindMassAnalysisFrame();
    int r = splitClientWidth(splitExpressBarOf(review));
    // No bar, or one of zero width, gives the review window half the area.
    if (r == 0) {
        r = cx / 2;
    }
    const int height = cy - dy;
    int x0 = 0;
    if (splitVisible(review)) {
        placeSplitFrame(review, 0, 0, r, height);
        x0 = r;
    }
    if (splitVisible(mass)) {
        placeSplitFrame(mass, x0, 0, cx - x0 - dx, height);
    }
}

// Here cx and cy are the client size. The toggles pass the size of the whole window, title and
// borders included, with a larger bottom margin.
void MDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CMDIFrameWnd::OnSize(nType, cx, cy);
    if (m_splits[0]) {
        LayoutReviewMethodSplit(cx, 0, cy, 10);
    } else if (m_splits[1]) {
        LayoutMassAnalysisSplit(cx, 150, cy, 15);
    }
}

// The flag decides the direction: set, the split is left for the single review window; clear, it
// is built. The views are told after the flag has changed, so the hint carries the new state.
void MDIFrameWnd::OnToggleReviewMethodSplit()
{
    ReviewDoc* review = splitReviewDoc();
    if (m_splits[0]) {
        OnReviewWindow();
        m_splits[0] = false;
        // The split hid the review window's bar; the single review window shows it again.
        if (CFrameWnd* reviewFrame = FindReviewFrame(); reviewFrame != nullptr && splitBarsShown()) {
            if (CExpressDlgBar* bar = splitExpressBarOf(reviewFrame)) {
                reviewFrame->ShowControlBar(bar, TRUE, FALSE);
            }
        }
        if (review != nullptr) {
            review->UpdateAllViews(nullptr, reviewhint::kSplitLayouts,
                                   reviewhint::SplitLayouts{m_splits[0], m_splits[1]});
        }
        return;
    }
    m_splits[1] = false;
    // Both windows are requested before the layout, which skips frames that are not visible.
    OnReviewSideCommand(ID_PROCESSING_METHOD_WINDOW);
    OnReviewWindow();
    CFrameWnd* reviewFrame = FindReviewFrame();
    if (splitVisible(reviewFrame)) {
        if (CExpressDlgBar* bar = splitExpressBarOf(reviewFrame)) {
            reviewFrame->ShowControlBar(bar, FALSE, FALSE);
        }
    }
    CRect window;
    GetWindowRect(&window);
    LayoutReviewMethodSplit(window.Width(), 8, window.Height(), 60);
    if (CFrameWnd* method = FindProcessingMethodFrame()) {
        method->ActivateFrame(SW_SHOW);
    }
    // A method window still hidden during the first pass was not placed then; once activated and
    // visible, it gets the lower half here.
    LayoutReviewMethodSplit(window.Width(), 8, window.Height(), 60);
    TreeDBar* navigator = review != nullptr ? review->GetNavigatorBar() : nullptr;
    if (splitVisible(reviewFrame) && splitVisible(navigator)) {
        // The rectangle is in screen coordinates, so only its size is used: a navigator 600 high
        // becomes 300 high at its parent's top left corner.
        CRect bar;
        navigator->GetWindowRect(&bar);
        navigator->MoveWindow(0, 0, bar.Width(), bar.Height() / 2);
    }
    if (CView* components =
            review != nullptr ? review->FindViewOfClass(RUNTIME_CLASS(LcCompFormView)) : nullptr) {
        // Climbs from the component view to the nearest enclosing tab window and brings its tab
        // forward. The climb ends there even if that window has no tab for the view.
        for (CWnd* parent = components->GetParent(); parent != nullptr; parent = parent->GetParent()) {
            if (auto* tabs = dynamic_cast<MTabWnd*>(parent)) {
                const int tab = tabs->FindTabForView(components);
                if (tab >= 0) {
                    tabs->SwitchToTab(tab, FALSE);
                }
                break;
            }
        }
    }
    // Set only once the windows are in place, so an OnSize during the steps above does not run
    // this layout.
    m_splits[0] = true;
    if (review != nullptr) {
        review->UpdateAllViews(nullptr, reviewhint::kSplitLayouts,
                               reviewhint::SplitLayouts{m_splits[0], m_splits[1]});
    }
}

void MDIFrameWnd::OnToggleMassAnalysisSplit()
{
    if (m_splits[1]) {
        OnReviewWindow();
        m_splits[1] = false;
        return;
    }
    m_splits[0] = false;
    if (ReviewDoc* review = splitReviewDoc()) {
        // Sent while both flags are false, so the views learn that the review and method split has
        // ended.
        review->UpdateAllViews(nullptr, reviewhint::kSplitLayouts,
                               reviewhint::SplitLayouts{m_splits[0], m_splits[1]});
    }
    OnReviewSideCommand(ID_MASS_ANALYSIS_WINDOW);
    OnReviewWindow();
    CFrameWnd* mass = FindMassAnalysisFrame();
    if (splitBarsShown() && mass != nullptr) {
        if (CExpressDlgBar* bar = splitExpressBarOf(mass)) {
            mass->ShowControlBar(bar, FALSE, FALSE);
        }
    }
    CRect window;
    GetWindowRect(&window);
    LayoutMassAnalysisSplit(window.Width(), 150, window.Height(), 70);
    if (mass != nullptr) {
        mass->ActivateFrame(SW_SHOW);
    }
    LayoutMassAnalysisSplit(window.Width(), 150, window.Height(), 70);
    m_splits[1] = true;
}

// Flips the flag, then applies it to every listed frame that is open. The review frame and a mass
// analysis frame in a split have their own rules; the others just show or hide their bar.
void MDIFrameWnd::OnToggleInstrumentBar()
{
    TolvaneApp* application = TolvaneApp::GetApp();
    if (application == nullptr) {
        return;
    }
    application->m_instrumentBarFlag = application->m_instrumentBarFlag != 0 ? 0 : 1;
    const BOOL show = application->m_instrumentBarFlag != 0;
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width();
    const int h = window.Height();
    CFrameWnd* review = FindReviewFrame();
    CFrameWnd* mass = FindMassAnalysisFrame();
    CFrameWnd* method = FindProcessingMethodFrame();
    CFrameWnd* frames[] = {FindRunSamplesFrame(),       FindProjectFrame(),
                           FindInstrumentEditorFrame(), review,
                           FindPlot3DFrame(),           mass,
                           FindCalibrationFrame(),      FindMethodSetFrame(),
                           FindPatternMatchFrame(),     method,
                           FindResultsFrame(),          FindReportFrame()};
    for (CFrameWnd* frame : frames) {
        if (frame == nullptr) {
            continue;
        }
        CExpressDlgBar* bar = splitExpressBarOf(frame);
        const bool active = frame == MDIGetActive();
        if (frame == review) {
            // The split keeps this bar hidden, so only the layout is redone.
            if (m_splits[0]) {
                LayoutReviewMethodSplit(w, 8, h, 60);
                continue;
            }
            if (bar != nullptr) {
                bar->EnableDocking(CBRS_ALIGN_BOTTOM);
                frame->ShowControlBar(bar, show, FALSE);
            }
            // Maximising would undo a split, because the layout places restored windows.
            if (active && !m_splits[1]) {
                frame->ShowWindow(SW_MAXIMIZE);
            }
            if (m_splits[1]) {
                LayoutMassAnalysisSplit(w, 150, h, 70);
            } else {
                ReviewDoc* document = splitReviewDoc();
                TreeDBar* navigator = document != nullptr ? document->GetNavigatorBar() : nullptr;
                // A maximised window fills the client area already.
                if (splitVisible(frame) && splitVisible(navigator) && !frame->IsZoomed()) {
                    // With a window of 1200 by 800 and a navigation bar of 200, the review window
                    // becomes 1000 by 732.
                    frame->MoveWindow(0, 0, w - splitClientWidth(&m_wndNavBar), h - 68);
                }
            }
            continue;
        }
        // Beside the review window the bar stays hidden whatever the flag says, and the frame
        // keeps its place.
        if (frame == mass && m_splits[1]) {
            if (bar != nullptr) {
                frame->ShowControlBar(bar, FALSE, FALSE);
            }
            continue;
        }
        if (bar != nullptr) {
            frame->ShowControlBar(bar, show, FALSE);
        }
        // Only the active frame is maximised, on hiding as well as on showing. A method window in
        // the split is left out, since it would cover the review window above it.
        if (active && !(frame == method && m_splits[0])) {
            frame->ShowWindow(SW_MAXIMIZE);
        }
    }
}

// The review and mass analysis windows stay open. A window that is not open comes back null, and
// the cast then yields null and skips it.
void MDIFrameWnd::OnCloseReviewWindows()
{
    for (CFrameWnd* frame : {FindResultsFrame(), FindProcessingMethodFrame(), FindCalibrationFrame(),
                             FindMethodSetFrame(), FindPlot3DFrame(), FindPatternMatchFrame()}) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(frame)) {
            child->MDIDestroy();
        }
    }
}

void MDIFrameWnd::OnUpdateReviewMethodSplit(CCmdUI* pCmdUI)
{
    ReviewDoc* review = splitReviewDoc();
    // Unavailable without a review document or while it is busy; the check mark follows the flag
    // either way.
    pCmdUI->Enable(review != nullptr && !review->m_bBusy);
    pCmdUI->SetCheck(m_splits[0]);
}

void MDIFrameWnd::OnUpdateMassAnalysisSplit(CCmdUI* pCmdUI)
{
    ReviewDoc* review = splitReviewDoc();
    const ProjectContext* context = ProjectContext::Current();
    // This split also needs a current project context that has option 5.
    pCmdUI->Enable(review != nullptr && !review->m_bBusy && context != nullptr && context->HasOption(5));
    pCmdUI->SetCheck(m_splits[1]);
}
