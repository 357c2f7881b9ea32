/*
 * Runs the main window: it finds the frames of the open modes, builds the bars and the menu, and
 * saves and restores the layout. The finders go from the application to a document, then to a view
 * of a known class and its parent frame, and give null as soon as one link is absent. OnCreate
 * sets up the bars and a default position; the first OnShowWindow then restores the saved layout
 * once and tells the run document's views about it. SaveWindowState and RestoreWindowState form a
 * pair and must agree on keys and data format.
 */
#include "MDIFrameWnd.h"

#include "MessageCentreBoxes.h"
#include "TolvaneApp.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <acquisition/CMainFrame.h>
#include <base/data/Environment.h>
#include <base/data/Pref.h>
#include <dialogs/CMseditView.h>
#include <dialogs/LcIntFormView.h>
#include <dialogs/MSplashWnd.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <methods/InstrumentEditorDoc.h>
#include <methods/editor/InstrumentEditorView.h>
#include <methods/WrapMethSetView.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/tables/ProjectBaseTableView.h>
#include <project/tables/ProjectCurveFormView.h>
#include <report/CGrpVw.h>
#include <report/CRptDoc.h>
#include <report/ReportView.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <review/ReviewDoc.h>
#include <review/results/CPeakTableView.h>
#include <review/results/CalibPlotView.h>
#include <review/results/TopResultTabWnd.h>
#include <review/spectra/MassAnalysisPlotView.h>
#include <review/views/CChromView.h>
#include <review/views/ExtractFrame.h>
#include <review/views/FullPatternView.h>
#include <review/views/ReviewPlotView3D.h>
#include <review/views/TreeDBar.h>
#include <run/CDrummelinDoc.h>
#include <run/RunSamplesHints.h>

IMPLEMENT_DYNCREATE(MDIFrameWnd, CMDIFrameWnd)

namespace {

// This key and the owner and name pair below are used for both saving and loading. Changing one of
// these strings means that what users have stored under the old one is no longer found.
constexpr const char* kWindowStateKey = "KestrawnWindowState V7.2";
constexpr const char* kAutoInjectorOwner = "KestrawnAutoInjectorFlag";
constexpr const char* kAutoInjectorName = "V5.0";
constexpr UINT kNavigationBarId = 0xE805;

// Accepts null so that the result of a view search can be passed straight in.
CFrameWnd* frameOf(CView* view)
{
    return view != nullptr ? view->GetParentFrame() : nullptr;
}

CFrameWnd* reviewFrameOf(const CRuntimeClass* viewClass)
{
    ReviewDoc* review = TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetReviewDocument() : nullptr;
    return review != nullptr ? frameOf(review->FindViewOfClass(viewClass)) : nullptr;
}

// The frame of the document's first view of the first class that has one: a mode whose own view class
// is not in place yet is found through its template's view.
CFrameWnd* frameOfDocument(const MDocument* document, std::initializer_list<const CRuntimeClass*> classes)
{
    if (document == nullptr) {
        return nullptr;
    }
    for (const CRuntimeClass* viewClass : classes) {
        if (CFrameWnd* frame = frameOf(document->FindView(viewClass))) {
            return frame;
        }
    }
    return nullptr;
}

// Gives the top-level item at the position a new title, keeping what it opens.
void retitle(CMenu& menu, UINT position, const CString& title)
{
    // ModifyMenu replaces the whole item and not just its text, so the popup's handle, or the
    // command id of a plain item, is handed over again. Without it the new title would open
    // nothing.
    if (CMenu* popup = menu.GetSubMenu(static_cast<int>(position))) {
        menu.ModifyMenu(position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup->GetSafeHmenu()),
                        title);
    } else {
        menu.ModifyMenu(position, MF_BYPOSITION | MF_STRING, menu.GetMenuItemID(static_cast<int>(position)),
                        title);
    }
}

} // namespace

MDIFrameWnd::MDIFrameWnd() = default;
MDIFrameWnd::~MDIFrameWnd() = default;

// ---- finders

CFrameWnd* MDIFrameWnd::FindReviewFrame()
{
    return reviewFrameOf(RUNTIME_CLASS(CChromView));
}

CFrameWnd* MDIFrameWnd::FindCalibrationFrame()
{
    return reviewFrameOf(RUNTIME_CLASS(CalibPlotView));
}

CFrameWnd* MDIFrameWnd::FindProcessingMethodFrame()
{
    return reviewFrameOf(RUNTIME_CLASS(LcIntFormView));
}

// Searches by hand because the class of the view is not enough here: a peak table counts when its
// direct parent is a TopResultTabWnd. One under another parent is passed over and the walk goes
// on.
CFrameWnd* MDIFrameWnd::FindResultsFrame()
{
    ReviewDoc* review = TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetReviewDocument() : nullptr;
    if (review == nullptr) {
        return nullptr;
    }
    POSITION pos = review->GetFirstViewPosition();
    while (pos != nullptr) {
        // GetNextView also advances pos, which becomes null after the last view and ends the loop.
        CView* view = review->GetNextView(pos);
        CWnd* parent = view->IsKindOf(RUNTIME_CLASS(CPeakTableView)) ? view->GetParent() : nullptr;
        if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(TopResultTabWnd))) {
            return view->GetParentFrame();
        }
    }
    return nullptr;
}

CFrameWnd* MDIFrameWnd::FindMethodSetFrame()
{
    return reviewFrameOf(RUNTIME_CLASS(CMseditView));
}

CFrameWnd* MDIFrameWnd::FindPlot3DFrame()
{
    return reviewFrameOf(RUNTIME_CLASS(ReviewPlotView3D));
}

CFrameWnd* MDIFrameWnd::FindPatternMatchFrame()
{
    return reviewFrameOf(RUNTIME_CLASS(FullPatternView));
}

CFrameWnd* MDIFrameWnd::FindMassAnalysisFrame()
{
    return reviewFrameOf(RUNTIME_CLASS(MassAnalysisPlotView));
}

CFrameWnd* MDIFrameWnd::FindRunSamplesFrame()
{
    // The frame is reported while a sample-run document exists; without the document the answer is
    // null even if the frame instance is there.
    return TolvaneApp::GetApp() != nullptr && TolvaneApp::GetApp()->GetSampleRunDocument() != nullptr
               ? CMainFrame::Instance()
               : nullptr;
}

CFrameWnd* MDIFrameWnd::FindProjectFrame()
{
    return frameOfDocument(TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetProjectDocument()
                                                           : nullptr,
                           {RUNTIME_CLASS(ProjectBaseTableView), RUNTIME_CLASS(ObjectView)});
}

CFrameWnd* MDIFrameWnd::FindInstrumentEditorFrame()
{
    // The classes are tried in the order given, so an InstrumentEditorView wins over a
    // WrapMethSetView when the document has both.
    return frameOfDocument(
        TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetInstrumentEditorDocument() : nullptr,
        {RUNTIME_CLASS(InstrumentEditorView), RUNTIME_CLASS(WrapMethSetView)});
}

CFrameWnd* MDIFrameWnd::FindReportFrame()
{
    return frameOfDocument(TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetReportDocument()
                                                           : nullptr,
                           {RUNTIME_CLASS(CGrpVw), RUNTIME_CLASS(ReportView)});
}

bool MDIFrameWnd::ReviewHasLoadedData()
{
    ReviewDoc* review = TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetReviewDocument() : nullptr;
    if (review == nullptr) {
        return false;
    }
    const TreeDBar* navigator = review->GetNavigatorBar();
    // One of the three sources is enough: with both id lists empty, a navigator holding a single
    // node still counts as loaded data.
    return !review->m_loadedIds.empty() || !review->m_loadedResultIds.empty() ||
           (navigator != nullptr && navigator->GetNodeCount() > 0);
}

// The current tab is either a table itself or a curve form that holds one, and the form is asked
// for the table it shows. Another kind of tab, or none, gives null.
ProjectBaseTableView* MDIFrameWnd::ProjectSelectionView()
{
    ProjectDoc* project =
        TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetProjectDocument() : nullptr;
    auto* objects = project != nullptr
                        ? dynamic_cast<ObjectView*>(project->FindView(RUNTIME_CLASS(ObjectView)))
                        : nullptr;
    CView* tab = objects != nullptr ? objects->GetCurrentTabView() : nullptr;
    if (auto* table = dynamic_cast<ProjectBaseTableView*>(tab)) {
        return table;
    }
    if (auto* curves = dynamic_cast<ProjectCurveFormView*>(tab)) {
        return curves->GetShownTable();
    }
    return nullptr;
}

// ---- creation and layout

BOOL MDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The active document's title is not added to the caption.
    cs.style &= ~FWS_ADDTOTITLE;
    cs.lpszName = "Kestrawn";
    cs.lpszClass = "Kestrawn";
    return CMDIFrameWnd::PreCreateWindow(cs);
}

// Returning -1 makes the window's creation fail, which happens here when the base class, the
// status bar or the navigation bar cannot be set up.
int MDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    // The separator makes the first pane the one for messages; the other three are indicators in
    // this order from left to right.
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_METHOD_SET, ID_INDICATOR_METHOD,
                                      ID_INDICATOR_PROCESSING};
    if (!m_wndStatusBar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, static_cast<int>(std::size(indicators)))) {
        return -1;
    }
    // Docking needs the consent of both sides. The frame allows every edge and the bar below the
    // left one, so the left edge is where it can dock.
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndNavBar.Create(this, IDD_NAVIGATION_BAR, CBRS_ALIGN_LEFT, kNavigationBarId)) {
        return -1;
    }
    m_wndNavBar.EnableDocking(CBRS_ALIGN_LEFT);
    DockControlBar(&m_wndNavBar, AFX_IDW_DOCKBAR_LEFT);
    // Image 128 is the main tool bar's strip here, not an icon: every edition shows the program's own
    // icon, on this window and on every dialog and window it opens.
    if (const kw::res::ImageResource* icon = Resources::image(IDR_KESTRAWN_ICON)) {
        const QImage picture = QImage::fromData(icon->data.data(), static_cast<int>(icon->data.size()),
                                                icon->format == "svg" ? "SVG" : "PNG");
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(picture)));
        if (GetWidget() != nullptr) {
            GetWidget()->setWindowIcon(QApplication::windowIcon());
        }
    }
    // A starting place with its corner at (50, 50), 1000 wide and 700 high, which reaches to
    // (1050, 750). A saved layout replaces it when the window is first shown.
    MoveWindow(50, 50, 1000, 700);
    MessageCentreBoxes::CreateFor(this);
    FixMenuTexts();
    return 0;
}

void MDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    CMDIFrameWnd::RecalcLayout(bNotify);
    CMDIFrameWnd::RecalcLayout(bNotify);
    // Layout can be recalculated before OnCreate has made the bar, so its window is checked before
    // the controls are refreshed.
    if (m_wndNavBar.GetSafeHwnd() != nullptr) {
        m_wndNavBar.UpdateData(FALSE);
    }
}

void MDIFrameWnd::OnTimer(UINT_PTR)
{
    Default();
}

// Leaves one of the two menus and titles it Configure. With File, Tools and Administer at 0, 1 and
// 2, an edition for which IsTolvane2 is true retitles item 2 and removes item 1; otherwise item 1
// is retitled and item 2 removed.
void MDIFrameWnd::FixMenuTexts()
{
    CMenu* menu = GetMenu();
    if (menu == nullptr) {
        return;
    }
    const CString tools = Resources::string(IDS_MENU_TITLE_TOOLS);
    const CString administer = Resources::string(IDS_MENU_TITLE_ADMINISTER);
    const CString configure = Resources::string(IDS_MENU_TITLE_CONFIGURE);
    const bool edition = Environment::IsTolvane2();
    int toolsAt = -1;
    int administerAt = -1;
    // Stops once both titles are found. Nothing is removed inside the loop, because a removal
    // would shift the positions still to be visited and the one already noted.
    for (UINT i = 0; i < menu->GetMenuItemCount() && (toolsAt < 0 || administerAt < 0); ++i) {
        const CString title = menu->GetMenuString(i, MF_BYPOSITION);
        if (title == tools && toolsAt < 0) {
            toolsAt = static_cast<int>(i);
            if (!edition) {
                retitle(*menu, i, configure);
            }
        } else if (title == administer && administerAt < 0) {
            administerAt = static_cast<int>(i);
            if (edition) {
                retitle(*menu, i, configure);
            }
        }
    }
    if (edition && toolsAt >= 0) {
        menu->RemoveMenu(static_cast<UINT>(toolsAt), MF_BYPOSITION);
    } else if (!edition && administerAt >= 0) {
        menu->RemoveMenu(static_cast<UINT>(administerAt), MF_BYPOSITION);
    }
    RefreshMenuBar();
}

// ---- window state

bool MDIFrameWnd::SaveWindowState()
{
    // Here 0 means stored, whereas RestoreWindowPositions reports success with a value other than
    // 0. The returned flag speaks for the window positions alone.
    const bool stored = Pref::StoreWindowPositions(this, 7, kWindowStateKey) == 0;
    // The run-samples frame logs off whichever window is in front.
    if (CMainFrame* run = CMainFrame::Instance()) {
        run->OnLogOff();
    }
    if (TolvaneApp* application = TolvaneApp::GetApp()) {
        // The flag is written as a 32-bit integer because RestoreWindowState reads it back as one;
        // both sides have to change together.
        std::unique_ptr<CArchive> archive = Pref::CreateArchive();
        *archive << static_cast<int32_t>(application->m_autoInjectorFlag);
        Pref::StorePref(kAutoInjectorOwner, kAutoInjectorName, *archive);
    }
    return stored;
}

void MDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    CMainFrame* run = CMainFrame::Instance();
    // The base class has handled the popup by now. The bar menus are rebuilt just while the
    // run-samples frame is the active child, and the system menu is left out.
    if (run != nullptr && MDIGetActive() == run && !bSysMenu && pPopupMenu != nullptr) {
        run->RebuildBarMenus(*pPopupMenu);
    }
}

bool MDIFrameWnd::RestoreWindowState()
{
    const bool restored = Pref::RestoreWindowPositions(this, 7, kWindowStateKey) != 0;
    if (TolvaneApp* application = TolvaneApp::GetApp()) {
        Pref::Load(kAutoInjectorOwner, kAutoInjectorName, [application](CArchive& ar) {
            int32_t flag = 0;
            ar >> flag;
            application->m_autoInjectorFlag = flag;
        });
        // Follows the loading of the flag. The cast gives null when there is no review frame or it
        // is of another class, and the step is then skipped.
        if (auto* review = dynamic_cast<ExtractFrame*>(application->m_pReviewFrame)) {
            review->ApplyProjectOptionsToBars();
        }
    }
    // Reached whether or not a layout was found, so the splash screen does not stay up on a first
    // start.
    MSplashWnd::HideSplashScreen();
    return restored;
}

void MDIFrameWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMDIFrameWnd::OnShowWindow(bShow, nStatus);
    // m_layoutRestored limits the restore to the first showing. m_restoring covers the time before
    // that is set: placing the windows can show this one again, and the nested call must return
    // here instead of starting a second restore.
    if (!bShow || m_layoutRestored || m_restoring) {
        return;
    }
    m_restoring = true;
    RestoreWindowState();
    m_layoutRestored = true;
    m_restoring = false;
    if (CDrummelinDoc* run =
            TolvaneApp::GetApp() != nullptr ? TolvaneApp::GetApp()->GetSampleRunDocument() : nullptr) {
        // Sent after the restore, so the views receive both hints with the windows in place, the
        // start of the application before the layouts.
        run->NotifyViews(nullptr, runhint::kApplicationStarted, nullptr);
        run->NotifyViews(nullptr, runhint::kLayouts, nullptr);
    }
    // Refreshes the bar's controls last, after the restored layout and the run views' reactions to
    // the hints.
    if (m_wndNavBar.GetSafeHwnd() != nullptr) {
        m_wndNavBar.UpdateData(FALSE);
    }
}
