/*
 * Runs a frame window: a Qt menu bar above a client widget that holds control bars and one main
 * pane. LoadFrame prepares title and menu, Create makes the window, and OnCreate adds the view and
 * lays everything out. Each bar carries its dock side, row and position; the docking calls edit
 * these numbers, CompactDockRows closes the gaps and RecalcLayout turns them into rectangles. The
 * Qt menu bar mirrors a CMenu and is compared with it on idle. Handlers may destroy windows, so
 * code that goes on after calling them checks a Guard first.
 */
#include "CFrameWnd.h"

#include "AfxIds.h"
#include "CCmdUI.h"
#include "CControlBar.h"
#include "CCreateContext.h"
#include "CDockState.h"
#include "CMiniDockFrameWnd.h"
#include "CDocument.h"
#include "CMenu.h"
#include "CStatusBar.h"
#include "CView.h"
#include "CWinApp.h"
#include "ExceptionBarrier.h"
#include "MessageQueue.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>
#include <resources/Resources.h>
#include <tuple>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(0, 0, 0, 0);

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The frame does not delete its bars here; it clears their pointer back so that they do not
    // reach a frame that is gone.
    for (CControlBar* bar : m_listControlBars) {
        bar->m_pDockSite = nullptr;
    }
}

// ---- creation

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A top-level frame created without a size, as with the all-zero rectDefault, gets 800 by 600.
    // A frame with a parent keeps the zero size.
    if (cs.cx == 0 && cs.cy == 0 && cs.hwndParent == nullptr) {
        cs.cx = 800;
        cs.cy = 600;
    }
    return TRUE;
}

// The menu is loaded before Create because OnCreate shows m_hMenuDefault, and the accelerators
// after it because the shortcuts need the frame's widget. Missing menu or accelerator resources do
// not make the call fail; a failed Create does.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    // The frame's title is the first line of its string resource.
    CString title = Resources::string(kw::res::StringId(nIDResource));
    // "Editor\nDocument" gives the title "Editor"; a string without a line break is used whole.
    if (const int nl = title.Find('\n'); nl >= 0) {
        title = title.Left(nl);
    }
    m_strTitle = title;
    if (m_menuOwned.LoadMenu(nIDResource)) {
        m_hMenuDefault = m_menuOwned.GetSafeHmenu();
    }
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, 0, 0, pContext)) {
        return FALSE;
    }
    LoadAccelTable(nIDResource);
    return TRUE;
}

BOOL CFrameWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nIDMenu, DWORD dwExStyle, CCreateContext* pContext)
{
    // A title or menu already set by LoadFrame is kept; these two steps serve callers that use
    // Create directly.
    if (lpszWindowName != nullptr && m_strTitle.IsEmpty()) {
        m_strTitle = lpszWindowName;
    }
    if (nIDMenu != 0 && m_hMenuDefault == nullptr && m_menuOwned.LoadMenu(nIDMenu)) {
        m_hMenuDefault = m_menuOwned.GetSafeHmenu();
    }
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd, 0, pContext);
}

namespace {

// While a menu is open every key belongs to it, as in Windows: a letter that matches none of its items
// must not fall through the menu bar to the frame, where it would act as one of the frame's own keys.
class MenuModeKeyStop : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
               qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
    }
};

} // namespace

QWidget* CFrameWnd::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* outer = new QWidget(pParent);
    // The filter is a child of the widget it watches, so Qt deletes both together.
    outer->installEventFilter(new MenuModeKeyStop(outer));
    m_pMenuBar = new QMenuBar(outer);
    // The bar has to be a real child of the frame, since LayoutNonClient places it and takes its
    // height from the client area. It stays hidden until RefreshMenuBar has a menu to show.
    m_pMenuBar->setNativeMenuBar(false);
    m_pMenuBar->hide();
    m_pClient = new QWidget(outer);
    return outer;
}

// Splits the frame's widget between menu bar and client: with 800 by 600 and a bar 24 high, the
// client starts at y = 24 and is 576 high. A frame lower than its menu bar gives a client of
// height 0, not a negative one.
void CFrameWnd::LayoutNonClient()
{
    QWidget* outer = GetWidget();
    if (outer == nullptr || m_pClient == nullptr) {
        return;
    }
    const int menuHeight = MenuBarHeight();
    if (m_pMenuBar != nullptr) {
        m_pMenuBar->setGeometry(0, 0, outer->width(), menuHeight);
    }
    m_pClient->setGeometry(0, menuHeight, outer->width(), std::max(0, outer->height() - menuHeight));
}

int CFrameWnd::MenuBarHeight() const
{
    // isHidden asks whether the bar itself was hidden. isVisible would also be false while the
    // frame has not been shown yet, and the first layout would then leave no room for the menu.
    return m_pMenuBar != nullptr && !m_pMenuBar->isHidden() ? m_pMenuBar->sizeHint().height() : 0;
}

void CFrameWnd::ApplyWindowText()
{
    if (QWidget* w = GetWidget()) {
        w->setWindowTitle(m_strText.toQString());
    }
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1) {
        return -1;
    }
    // The menu bar comes before the client so that its height is already taken off when the view
    // is created and laid out.
    if (m_hMenuDefault != nullptr) {
        m_hMenuShown = m_hMenuDefault;
        RefreshMenuBar();
    }
    if (!OnCreateClient(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams))) {
        return -1;
    }
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class in its context is valid: creation succeeds and the frame has no
    // pane yet.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view =
        object != nullptr && object->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(object) : nullptr;
    if (view == nullptr) {
        delete object;
        return nullptr;
    }
    // A failed Create may already have destroyed and deleted the view. The guard tells whether the
    // object still exists before the code below looks at it.
    const Guard guard(view);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID,
                      pContext)) {
        if (guard && view->m_hWnd == nullptr) {
            delete view; // never became a window, so nothing else deletes it
        }
        return nullptr;
    }
    return view;
}

void CFrameWnd::PostNcDestroy()
{
    // The frame owns itself once it has a window: it must be allocated with new, and nothing may
    // use it after its window has been destroyed.
    delete this;
}

// ---- view and document

CView* CFrameWnd::GetActiveView() const
{
    // Read through the guard and not through m_pViewActive, so a view that has been destroyed
    // comes back as null.
    return static_cast<CView*>(m_viewGuard.get());
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = GetActiveView();
    if (old == pViewNew) {
        return;
    }
    // Both members change before any notification, so a handler that asks for the active view gets
    // the new one. The old view's handler may destroy the new view, hence the second look at the
    // guard before it is activated.
    m_pViewActive = pViewNew;
    m_viewGuard = Guard(pViewNew);
    if (bNotify) {
        if (old != nullptr) {
            old->OnActivateView(FALSE, pViewNew, old);
        }
        if (pViewNew != nullptr && m_viewGuard) {
            pViewNew->OnActivateView(TRUE, pViewNew, old);
        }
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // With -1 a hidden frame is shown, a minimised one is restored, and a frame already on screen
    // keeps its state and only comes to the front.
    if (nCmdShow == -1) {
        if (!IsWindowVisible()) {
            nCmdShow = SW_SHOWNORMAL;
        } else if (IsIconic()) {
            nCmdShow = SW_RESTORE;
        }
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
    }
    BringWindowToTop();
}

// Finishes a frame after its document is ready: picks the active view if there is none, lets the
// descendants do their initial update, shows the frame and sets the title.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* view = nullptr;
    if (GetActiveView() == nullptr) {
        CWnd* pane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            view = static_cast<CView*>(pane);
            // Set without notice, because the view has not had its initial update. Its
            // OnActivateView follows further down, after WM_INITIALUPDATE and once the frame is
            // shown.
            SetActiveView(view, FALSE);
        }
    }
    const Guard self(this);
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        // An initial update may destroy the frame, and then no member may be touched any more.
        if (!self) {
            return;
        }
        ActivateFrame(-1);
        if (view != nullptr && m_viewGuard) {
            view->OnActivateView(TRUE, view, view);
        }
    }
    if (self) {
        OnUpdateFrameTitle(TRUE);
    }
    (void)pDoc;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (and through it its document and template) first, then the frame, then the
    // application.
    if (CView* view = GetActiveView(); view != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- print preview

namespace {
// The normal pane's id while the preview holds AFX_IDW_PANE_FIRST.
constexpr int kPaneSavedForPreview = 0xEA21;
} // namespace

CView* CFrameWnd::GetPreviewView() const
{
    return static_cast<CView*>(m_previewView.get());
}

// Lets pPreview, which must not be null, take the place of the normal pane by swapping control
// ids: RecalcLayout sizes whatever child holds AFX_IDW_PANE_FIRST. What was active, visible and in
// the pane is remembered for ExitPreviewMode.
void CFrameWnd::EnterPreviewMode(CView* pPreview)
{
    m_viewBeforePreview = Guard(GetActiveView());
    m_hiddenForPreview.clear();
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        // Only children that are visible now are recorded, so a bar the user had hidden before the
        // preview stays hidden after it.
        if (child != pPreview && (child->GetStyle() & WS_VISIBLE) != 0) {
            m_hiddenForPreview.emplace_back(child);
            child->ShowWindow(SW_HIDE);
        }
    }
    // The old pane gives up the id before the preview takes it, so GetDlgItem does not find two
    // children with the same one.
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST); pane != nullptr && pane != pPreview) {
        pane->SetDlgCtrlID(kPaneSavedForPreview);
        m_paneBeforePreview = Guard(pane);
    }
    pPreview->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    m_previewView = Guard(pPreview);
    SetActiveView(pPreview);
    pPreview->ShowWindow(SW_SHOW);
    RecalcLayout();
}

void CFrameWnd::ExitPreviewMode()
{
    CWnd* preview = m_previewView.get();
    if (preview == nullptr) {
        return;
    }
    // Cleared first, so a second call that arrives while the preview is being taken down returns
    // at once.
    m_previewView = Guard();
    preview->ShowWindow(SW_HIDE);
    // The preview drops the pane's id before the old pane gets it back, the reverse of the swap on
    // entry.
    preview->SetDlgCtrlID(0);
    if (CWnd* pane = m_paneBeforePreview.get()) {
        pane->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    }
    m_paneBeforePreview = Guard();
    for (const Guard& hidden : m_hiddenForPreview) {
        if (CWnd* child = hidden.get()) {
            child->ShowWindow(SW_SHOW);
        }
    }
    m_hiddenForPreview.clear();
    auto* before = static_cast<CView*>(m_viewBeforePreview.get());
    m_viewBeforePreview = Guard();
    // The former view becomes active while the preview still exists, so the preview can be told
    // that it is no longer active.
    SetActiveView(before);
    RecalcLayout();
    // The call may come from the preview's own destruction, and then it must not be destroyed a
    // second time.
    if (!preview->IsDestroying()) {
        preview->DestroyWindow();
    }
}

// ---- layout and bars

namespace {

bool isHorizontalSide(UINT side)
{
    return side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_BOTTOM;
}

} // namespace

// Hands out the client area from the outside in; rest is what remains. In a client of 800 by 600,
// a status bar 20 high leaves 580, a tool bar 28 high docked at the top moves rest.top to 28, and
// the pane gets 800 by 552.
void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_pClient == nullptr) {
        return;
    }
    CRect rest(0, 0, m_pClient->width(), m_pClient->height());
    // Bars that are not docked (the status bar, bars placed by their style alone) take the outer edges.
    for (CControlBar* bar : m_listControlBars) {
        // Docked bars are placed by LayoutDockSide further down, and a floating bar sits in a
        // small frame of its own, so neither may take space here.
        if (bar->m_hWnd == nullptr || !bar->IsVisible() || bar->m_nDockSide != 0 || bar->IsFloating()) {
            continue;
        }
        const DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        // A bar without any alignment bit counts as horizontal and ends up at the top, through the
        // last branch.
        const bool horizontal = (align & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0 || align == 0;
        const CSize size = bar->CalcFixedLayout(FALSE, horizontal);
        if ((align & CBRS_ALIGN_BOTTOM) != 0) {
            bar->MoveWindow(rest.left, rest.bottom - size.cy, rest.Width(), size.cy, TRUE);
            rest.bottom -= size.cy;
        } else if ((align & CBRS_ALIGN_LEFT) != 0) {
            bar->MoveWindow(rest.left, rest.top, size.cx, rest.Height(), TRUE);
            rest.left += size.cx;
        } else if ((align & CBRS_ALIGN_RIGHT) != 0) {
            bar->MoveWindow(rest.right - size.cx, rest.top, size.cx, rest.Height(), TRUE);
            rest.right -= size.cx;
        } else {
            bar->MoveWindow(rest.left, rest.top, rest.Width(), size.cy, TRUE);
            rest.top += size.cy;
        }
    }
    // The order matters at the corners: a side laid out earlier spans the full remaining length,
    // and later sides fit between what is left.
    for (const UINT side : kDockSidesInOrder) {
        LayoutDockSide(side, rest);
    }
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST)) {
        // When the bars need more than the client has, the edges of rest cross; normalising keeps
        // the pane's width and height from being negative.
        rest.NormalizeRect();
        pane->MoveWindow(rest, TRUE);
    }
}

// Places the visible bars of one side and takes their space off rest. Hidden bars keep their row
// and position but use no room, so they return to the same place when shown.
void CFrameWnd::LayoutDockSide(UINT nSide, CRect& rest)
{
    std::vector<CControlBar*> bars;
    for (CControlBar* bar : m_listControlBars) {
        if (bar->m_hWnd != nullptr && bar->m_nDockSide == nSide && bar->IsVisible()) {
            bars.push_back(bar);
        }
    }
    // Bars with equal row and position keep their order in m_listControlBars because the sort is
    // stable.
    std::stable_sort(bars.begin(), bars.end(), [](const CControlBar* a, const CControlBar* b) {
        return std::tie(a->m_nDockRow, a->m_nDockPos) < std::tie(b->m_nDockRow, b->m_nDockPos);
    });
    const bool horz = isHorizontalSide(nSide);
    const DWORD mode = horz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    for (size_t first = 0; first < bars.size();) {
        size_t last = first;
        while (last < bars.size() && bars[last]->m_nDockRow == bars[first]->m_nDockRow) {
            ++last;
        }
        std::vector<CSize> sizes;
        // sizes belongs to this row alone, so it is indexed by i - first while bars is indexed by
        // i.
        for (size_t i = first; i < last; ++i) {
            sizes.push_back(bars[i]->CalcDynamicLayout(-1, mode));
        }
        const auto lengthOf = [&](size_t i) { return horz ? sizes[i - first].cx : sizes[i - first].cy; };
        const int start = horz ? rest.left : rest.top;
        const int end = horz ? rest.right : rest.bottom;
        // A row too long for the frame wraps: the bars that no longer fit go on a line of their own,
        // as docked tool bars do when the frame narrows; a bar longer than the frame is cut.
        for (size_t lineFirst = first; lineFirst < last;) {
            size_t lineLast = lineFirst + 1;
            // With 500 available and lengths 300, 150 and 100, the first two share a line (450)
            // and the third wraps, as 550 is too much. A line takes its first bar whatever its
            // length, so the loop moves on. The stored rows do not change, and a wider frame puts
            // the bars back on one line.
            for (int used = lengthOf(lineFirst); lineLast < last && used + lengthOf(lineLast) <= end - start;
                 ++lineLast) {
                used += lengthOf(lineLast);
            }
            int thickness = 0;
            for (size_t i = lineFirst; i < lineLast; ++i) {
                // The thickest bar sets the depth of the whole line, and every bar on it is
                // stretched to that depth.
                thickness = std::max(thickness, horz ? sizes[i - first].cy : sizes[i - first].cx);
            }
            int along = start;
            for (size_t i = lineFirst; i < lineLast; ++i) {
                const int length = std::max(0, std::min(lengthOf(i), end - along));
                CRect r;
                if (nSide == AFX_IDW_DOCKBAR_TOP) {
                    r.SetRect(along, rest.top, along + length, rest.top + thickness);
                } else if (nSide == AFX_IDW_DOCKBAR_BOTTOM) {
                    r.SetRect(along, rest.bottom - thickness, along + length, rest.bottom);
                } else if (nSide == AFX_IDW_DOCKBAR_LEFT) {
                    r.SetRect(rest.left, along, rest.left + thickness, along + length);
                } else {
                    r.SetRect(rest.right - thickness, along, rest.right, along + length);
                }
                bars[i]->MoveWindow(r, TRUE);
                along += length;
            }
            // The line's depth is taken off rest, so the next line or row lies further in and the
            // pane gets only what is left.
            if (nSide == AFX_IDW_DOCKBAR_TOP) {
                rest.top += thickness;
            } else if (nSide == AFX_IDW_DOCKBAR_BOTTOM) {
                rest.bottom -= thickness;
            } else if (nSide == AFX_IDW_DOCKBAR_LEFT) {
                rest.left += thickness;
            } else {
                rest.right -= thickness;
            }
            lineFirst = lineLast;
        }
        first = last;
    }
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    // These sides limit the automatic choice in DockControlBar, when the caller names no side.
    m_dwDockSides = dwDockStyle & CBRS_ALIGN_ANY;
}

// Docks a bar on the given side, or on the first side that both bar and frame allow when
// nDockBarID is 0. With lpRect the bar joins the row under the rectangle's corner; otherwise it
// gets a new row after the last one.
void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, const RECT* lpRect)
{
    if (pBar == nullptr) {
        return;
    }
    const DWORD barSides = pBar->GetDockStyle() != 0 ? pBar->GetDockStyle() : CBRS_ALIGN_ANY;
    if (nDockBarID == 0) {
        for (const UINT side : kDockSidesInOrder) {
            if ((AlignOfDockSide(side) & barSides & m_dwDockSides) != 0) {
                nDockBarID = side;
                break;
            }
        }
    }
    if ((AlignOfDockSide(nDockBarID) & barSides) == 0) {
        return; // neither a side nor one the bar accepts
    }
    EndFloating(pBar);
    AddControlBar(pBar);
    pBar->m_pDockSite = this;
    const UINT oldSide = pBar->m_nDockSide;
    pBar->m_nDockSide = 0; // out of its old place while the new one is found
    const bool horz = isHorizontalSide(nDockBarID);
    int row = -1;
    int pos = 0;
    int lastRow = -1;
    if (lpRect != nullptr) {
        // The row whose band holds the rectangle's corner, and the place among that row's bars.
        const int across = horz ? lpRect->top : lpRect->left;
        const int along = horz ? lpRect->left : lpRect->top;
        for (CControlBar* bar : m_listControlBars) {
            if (bar->m_nDockSide != nDockBarID || bar->m_hWnd == nullptr) {
                continue;
            }
            CRect r;
            bar->GetWindowRect(&r);
            ScreenToClient(&r);
            const int lo = horz ? r.top : r.left;
            const int hi = horz ? r.bottom : r.right;
            if (bar->IsVisible() && across >= lo && across < hi) {
                row = bar->m_nDockRow;
            }
        }
        // This needs a second walk, because the row is known only after all bars have been looked
        // at in the first.
        if (row >= 0) {
            for (CControlBar* bar : m_listControlBars) {
                if (bar->m_nDockSide != nDockBarID || bar->m_nDockRow != row) {
                    continue;
                }
                CRect r;
                bar->GetWindowRect(&r);
                ScreenToClient(&r);
                if ((horz ? r.left : r.top) < along) {
                    // The new bar goes behind each bar that starts before the corner. With bars at
                    // 0 and 200 and a corner at 150, pos becomes 1.
                    pos = std::max(pos, bar->m_nDockPos + 1);
                }
            }
        }
    }
    // Bars at or behind the new place move up by one, so in that example the bar at 200 goes from
    // position 1 to 2. The same walk finds the last row in use.
    for (CControlBar* bar : m_listControlBars) {
        if (bar->m_nDockSide == nDockBarID) {
            lastRow = std::max(lastRow, bar->m_nDockRow);
            if (row >= 0 && bar->m_nDockRow == row && bar->m_nDockPos >= pos) {
                ++bar->m_nDockPos;
            }
        }
    }
    pBar->m_nDockSide = nDockBarID;
    pBar->m_nMRUDockSide = nDockBarID;
    // Without a row under the corner the bar opens a new one: after last row 1 it gets row 2, and
    // on an empty side lastRow is still -1, which gives row 0.
    pBar->m_nDockRow = row >= 0 ? row : lastRow + 1;
    pBar->m_nDockPos = pos;
    pBar->m_dwBarStyle = (pBar->m_dwBarStyle & ~CBRS_ALIGN_ANY) | AlignOfDockSide(nDockBarID);
    // The side the bar has left may now have a gap in its rows, so it is renumbered as well.
    if (oldSide != 0 && oldSide != nDockBarID) {
        CompactDockRows(oldSide);
    }
    CompactDockRows(nDockBarID);
    RecalcLayout();
}

// Puts pBar directly behind pLeftOf in the same row; on a vertical side that means below it. If
// pLeftOf is null, undocked or the bar itself, there is nothing to stand next to and
// DockControlBar chooses the place.
void CFrameWnd::DockControlBarRightOf(CControlBar* pBar, CControlBar* pLeftOf)
{
    if (pBar == nullptr || pLeftOf == nullptr || pBar == pLeftOf || pLeftOf->m_nDockSide == 0) {
        DockControlBar(pBar);
        return;
    }
    const UINT side = pLeftOf->m_nDockSide;
    EndFloating(pBar);
    const UINT oldSide = pBar->m_nDockSide;
    AddControlBar(pBar);
    pBar->m_pDockSite = this;
    // Taken off its side first, so the walk below does not shift the bar that is being moved.
    pBar->m_nDockSide = 0;
    for (CControlBar* bar : m_listControlBars) {
        if (bar->m_nDockSide == side && bar->m_nDockRow == pLeftOf->m_nDockRow &&
            bar->m_nDockPos > pLeftOf->m_nDockPos) {
            // Makes room behind pLeftOf: with pLeftOf at position 1, the bar at 2 moves to 3 and
            // pBar takes 2.
            ++bar->m_nDockPos;
        }
    }
    pBar->m_nDockSide = side;
    pBar->m_nMRUDockSide = side;
    pBar->m_nDockRow = pLeftOf->m_nDockRow;
    pBar->m_nDockPos = pLeftOf->m_nDockPos + 1;
    pBar->m_dwBarStyle = (pBar->m_dwBarStyle & ~CBRS_ALIGN_ANY) | AlignOfDockSide(side);
    if (oldSide != 0 && oldSide != side) {
        CompactDockRows(oldSide);
    }
    CompactDockRows(side);
    RecalcLayout();
}

// Renumbers the rows of a side from 0 and the positions in each row from 0, keeping the order.
// Bars at (1,0), (1,2) and (4,1) become (0,0), (0,1) and (1,0). Hidden bars are counted too.
void CFrameWnd::CompactDockRows(UINT nSide)
{
    std::vector<CControlBar*> bars;
    for (CControlBar* bar : m_listControlBars) {
        if (bar->m_nDockSide == nSide) {
            bars.push_back(bar);
        }
    }
    std::stable_sort(bars.begin(), bars.end(), [](const CControlBar* a, const CControlBar* b) {
        return std::tie(a->m_nDockRow, a->m_nDockPos) < std::tie(b->m_nDockRow, b->m_nDockPos);
    });
    int row = -1;
    int pos = 0;
    int previous = -1;
    for (CControlBar* bar : bars) {
        if (row < 0 || bar->m_nDockRow != previous) {
            // previous keeps the old row number, because m_nDockRow is overwritten below and the
            // next bar has to be compared with the old value.
            previous = bar->m_nDockRow;
            ++row;
            pos = 0;
        }
        bar->m_nDockRow = row;
        bar->m_nDockPos = pos++;
    }
}

// Records every registered bar, hidden and floating ones included, in list order; whatever state
// held before is dropped.
void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    for (CControlBar* bar : m_listControlBars) {
        CControlBarInfo info;
        info.m_nBarID = static_cast<UINT>(bar->GetDlgCtrlID());
        info.m_bVisible = bar->IsVisible();
        info.m_nDockBarID = bar->m_nDockSide;
        info.m_nRow = bar->m_nDockRow;
        info.m_nPos = bar->m_nDockPos;
        info.m_bFloating = bar->IsFloating();
        info.m_pointPos = bar->m_floatPos;
        info.m_uMRUDockID = bar->m_nMRUDockSide;
        info.m_pBar = bar;
        state.m_arrBarInfo.push_back(info);
    }
}

// Applies a saved arrangement. Entries are matched to live bars by control id, not through m_pBar,
// and an entry without a bar in this frame is skipped.
void CFrameWnd::SetDockState(const CDockState& state)
{
    std::vector<UINT> touched;
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        CControlBar* bar = info.m_bDockBar ? nullptr : GetControlBar(info.m_nBarID);
        if (bar == nullptr) {
            continue;
        }
        // Both the side the bar leaves and the one it goes to are noted here, before m_nDockSide
        // is overwritten.
        for (const UINT side : {bar->m_nDockSide, info.m_nDockBarID}) {
            if (side != 0 && std::find(touched.begin(), touched.end(), side) == touched.end()) {
                touched.push_back(side);
            }
        }
        bar->m_floatPos = info.m_pointPos;
        bar->m_nMRUDockSide = info.m_uMRUDockID;
        if (info.m_bFloating) {
            FloatControlBar(bar, info.m_pointPos);
        } else {
            EndFloating(bar);
            bar->m_nDockSide = info.m_nDockBarID;
            bar->m_nDockRow = info.m_nRow;
            bar->m_nDockPos = info.m_nPos;
            if (info.m_nDockBarID != 0) {
                bar->m_dwBarStyle = (bar->m_dwBarStyle & ~CBRS_ALIGN_ANY) | AlignOfDockSide(info.m_nDockBarID);
            }
        }
        ShowBarWindows(bar, info.m_bVisible ? SW_SHOWNA : SW_HIDE);
    }
    // Rows are compacted only after all bars are in place; doing it in between would mix
    // renumbered rows with saved ones.
    for (const UINT side : touched) {
        CompactDockRows(side);
    }
    RecalcLayout();
}

std::vector<CControlBar*> CFrameWnd::GetCaptionedBars() const
{
    std::vector<CControlBar*> bars;
    for (CControlBar* bar : m_listControlBars) {
        if (bar->GetDlgCtrlID() != static_cast<int>(AFX_IDW_STATUS_BAR) && bar->IsPresent()) {
            bars.push_back(bar);
        }
    }
    return bars;
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    // The layout from before minimising is kept, so the bars are not squeezed into an icon's size.
    if (nType != SIZE_MINIMIZED) {
        RecalcLayout();
    }
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // A bar is listed once, however often it is added. The order of the list counts: among
    // undocked bars an earlier one lies further out.
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end()) {
        m_listControlBars.push_back(pBar);
    }
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    std::erase(m_listControlBars, pBar);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    for (CControlBar* bar : m_listControlBars) {
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == nID) {
            return bar;
        }
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (pBar == nullptr) {
        return;
    }
    ShowBarWindows(pBar, bShow ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

// A floating bar shows and hides with its small frame.
void CFrameWnd::ShowBarWindows(CControlBar* pBar, int nCmdShow)
{
    pBar->ShowWindow(nCmdShow);
    if (pBar->IsFloating()) {
        pBar->GetFloatFrame()->ShowWindow(nCmdShow == SW_HIDE ? SW_HIDE : SW_SHOWNA);
    }
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    if (bar == nullptr) {
        // No bar here has this id, so the update goes on to other handlers. OnBarCheck returns
        // FALSE for the same reason.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(bar->IsVisible() ? 1 : 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* bar = GetControlBar(nID);
    if (bar == nullptr) {
        return FALSE;
    }
    ShowControlBar(bar, !bar->IsVisible(), FALSE);
    return TRUE;
}

// ---- title

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0) {
        return;
    }
    CDocument* doc = GetActiveDocument();
    UpdateFrameTitleForDocument(bAddToTitle && doc != nullptr ? doc->GetTitle().GetString() : nullptr);
}

// For the frame title "Editor" and the document "a.txt" this gives "a.txt - Editor" with
// FWS_PREFIXTITLE and "Editor - a.txt" without it. A null or empty name leaves the frame title
// alone.
void CFrameWnd::UpdateFrameTitleForDocument(const char* lpszDocName)
{
    CString text = m_strTitle;
    if (lpszDocName != nullptr && *lpszDocName != '\0') {
        text = (GetStyle() & FWS_PREFIXTITLE) != 0 ? CString(lpszDocName) + " - " + m_strTitle
                                                   : m_strTitle + " - " + lpszDocName;
    }
    // The idle handler comes through here again and again, so an unchanged title is not set anew.
    if (GetWindowTextValue() != text) {
        SetWindowText(text);
    }
}

// ---- menu and accelerators

CMenu* CFrameWnd::GetMenu() const
{
    return CMenu::FromHandle(GetDisplayedMenu());
}

BOOL CFrameWnd::SetMenu(CMenu* pMenu)
{
    m_hMenuShown = pMenu != nullptr ? pMenu->GetSafeHmenu() : nullptr;
    RefreshMenuBar();
    return TRUE;
}

void CFrameWnd::RefreshMenuBar()
{
    // The menu bar belongs to the host frame, which may be another one than this; the host does
    // all the work below.
    CFrameWnd* host = GetMenuHost();
    if (host != this) {
        host->RefreshMenuBar();
        return;
    }
    if (m_pMenuBar == nullptr) {
        return;
    }
    CMenu* menu = GetMenu();
    // Recorded before any early return, so OnIdleUpdateCmdUI does not ask again for a menu that
    // has been dealt with here.
    m_hMenuBuilt = menu != nullptr ? menu->GetSafeHmenu() : nullptr;
    m_menuVersion = menu != nullptr ? menu->GetVersion() : 0;
    std::vector<BarItem> items = CurrentBarItems();
    const bool wasShown = !m_pMenuBar->isHidden();
    if (items == m_barItems && wasShown == (menu != nullptr)) {
        return; // the bar already shows these items; its popups fill themselves as they open
    }
    if (QMenu* open = OpenBarPopup()) {
        // As in Windows, a menu the person has open stays as it is while the menu beneath it changes:
        // rebuilding now would delete it under their keys. The bar follows once it closes.
        QObject::connect(
            open, &QMenu::aboutToHide, m_pMenuBar,
            [self = Guard(this)] {
                if (auto* frame = static_cast<CFrameWnd*>(self.get())) {
                    frame->RefreshMenuBar();
                }
            },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        // m_barItems still holds the old items at this point, so the queued call finds a
        // difference and rebuilds.
        return;
    }
    m_barItems = std::move(items);
    m_pMenuBar->clear();
    // QMenuBar::clear removes the actions only; the popup menus are children of the bar and would
    // pile up with each rebuild.
    for (QMenu* sub : m_pMenuBar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        delete sub;
    }
    const Guard self(this);
    for (UINT pos = 0; pos < m_barItems.size(); ++pos) {
        const BarItem& item = m_barItems[pos];
        // An id of -1 marks a popup. It is filled each time it is about to open, and it captures
        // its position in the CMenu, not its place on the Qt bar. Entries with id 0 get no action.
        if (item.id == static_cast<UINT>(-1)) {
            QMenu* popup = m_pMenuBar->addMenu(item.text.toQString());
            popup->setEnabled(item.enabled);
            QObject::connect(popup, &QMenu::aboutToShow, popup, [self, pos] {
                if (auto* frame = static_cast<CFrameWnd*>(self.get())) {
                    kw::ui::callGuarded(nullptr, [&] { return frame->OpenMenuPopup(pos); });
                }
            });
        } else if (item.id != 0) {
            QAction* action = m_pMenuBar->addAction(item.text.toQString());
            action->setEnabled(item.enabled);
            QObject::connect(action, &QAction::triggered, m_pMenuBar,
                             [h = m_hWnd, id = item.id] { ::PostMessage(h, WM_COMMAND, id, 0); });
        }
    }
    m_pMenuBar->setVisible(menu != nullptr);
    if (wasShown != (menu != nullptr) && m_hWnd != nullptr) {
        SendSizeMessage(); // the client area grew or shrank by the bar
    }
}

// Takes a comparable picture of the menu's top level. With File, a separator and Help, the list
// has three entries and the middle one has id 0, so Help keeps position 2 although it is the
// second item shown.
std::vector<CFrameWnd::BarItem> CFrameWnd::CurrentBarItems() const
{
    std::vector<BarItem> items;
    CMenu* menu = GetMenu();
    const UINT count = menu != nullptr ? menu->GetMenuItemCount() : 0;
    for (UINT pos = 0; pos < count; ++pos) {
        const UINT id = menu->GetMenuItemID(static_cast<int>(pos));
        const UINT state = menu->GetMenuState(pos, MF_BYPOSITION);
        // System items and separators have no place on the bar, but keep their position so that a
        // popup's index stays the menu's own.
        const bool shown = state != static_cast<UINT>(-1) && id != 0;
        items.push_back({shown ? id : 0, shown ? menu->GetMenuString(pos, MF_BYPOSITION) : CString(),
                         (state & (MF_GRAYED | MF_DISABLED)) == 0});
    }
    return items;
}

QMenu* CFrameWnd::OpenBarPopup() const
{
    for (QAction* action : m_pMenuBar->actions()) {
        if (action->menu() != nullptr && action->menu()->isVisible()) {
            return action->menu();
        }
    }
    return nullptr;
}

// Brings the popup at menu position nIndex up to date and copies it into its Qt counterpart.
// Returns null when there is no popup at that position or when the frame did not survive the
// update.
CMenu* CFrameWnd::OpenMenuPopup(UINT nIndex)
{
    CFrameWnd* host = GetMenuHost();
    if (host != this) {
        return host->OpenMenuPopup(nIndex);
    }
    CMenu* menu = GetMenu();
    CMenu* popup = menu != nullptr ? menu->GetSubMenu(static_cast<int>(nIndex)) : nullptr;
    if (popup == nullptr) {
        return nullptr;
    }
    const Guard self(this);
    // Sent, not posted: handlers must have set check marks and enabled states, and may have
    // changed the items, before the Qt popup is filled.
    SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(static_cast<WORD>(nIndex), 0));
    if (!self || m_pMenuBar == nullptr) {
        return nullptr;
    }
    // Fill the Qt popup that stands for this item from the (possibly rebuilt) menu.
    int visibleIndex = 0;
    for (UINT pos = 0; pos < nIndex; ++pos) {
        // The same items as the bar shows: neither system items nor separators.
        if (menu->GetMenuState(pos, MF_BYPOSITION) != static_cast<UINT>(-1) &&
            menu->GetMenuItemID(static_cast<int>(pos)) != 0) {
            ++visibleIndex;
        }
    }
    const QList<QAction*> actions = m_pMenuBar->actions();
    if (visibleIndex < actions.size()) {
        if (QMenu* qmenu = actions[visibleIndex]->menu()) {
            // The callbacks hold the window handle and not the frame, so they do not depend on the
            // object still existing. A submenu is initialised by a sent message, before its items
            // are needed, while a chosen command is posted.
            const HWND h = m_hWnd;
            popup->FillQMenu(
                qmenu,
                [h](CMenu* sub, UINT index) {
                    ::SendMessage(h, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub),
                                  MAKELPARAM(static_cast<WORD>(index), 0));
                },
                [h](UINT id) { ::PostMessage(h, WM_COMMAND, id, 0); });
        }
    }
    return popup;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (!bSysMenu) {
        UpdateMenuPopup(pPopupMenu);
    }
}

// Walks the items of a popup and lets the command handlers set each one's state through CCmdUI.
// Separators are passed over.
void CFrameWnd::UpdateMenuPopup(CMenu* pMenu)
{
    if (pMenu == nullptr) {
        return;
    }
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0) {
            continue; // separator
        }
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A popup item: updated through its first command, never disabled for lack of a handler.
            state.m_pSubMenu = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            // A submenu that is empty, or that starts with a separator or another popup, has no
            // first command to ask about and is left as it is.
            if (state.m_pSubMenu == nullptr || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == static_cast<UINT>(-1)) {
                continue;
            }
            state.DoUpdate(this, TRUE);
        } else {
            state.m_pSubMenu = nullptr;
            // Items without a handler are greyed only while m_bAutoMenuEnable is set and only for
            // ids below 0xF000.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // A handler may have added or removed items: keep walking from the same item.
        const UINT count = pMenu->GetMenuItemCount();
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - count);
            while (state.m_nIndex < count &&
                   pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID) {
                ++state.m_nIndex;
            }
        }
        state.m_nIndexMax = count;
    }
}

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource)
{
    const kw::res::AcceleratorResource* table = Resources::accelerators(kw::res::AcceleratorId(nIDResource));
    if (table == nullptr) {
        return FALSE;
    }
    SetAccelTable(table);
    return TRUE;
}

void CFrameWnd::SetAccelTable(const kw::res::AcceleratorResource* pTable)
{
    // Only the pointer is kept, so the table must live as long as the frame uses it. The host
    // installs the shortcuts because it also takes in the active child's table.
    m_pAccelTable = pTable;
    GetMenuHost()->InstallShortcuts();
}

// Sequences are compared as QKeySequence values, so spellings such as "Ctrl+S" and "ctrl+s" match.
// The first matching entry wins, and 0 means that no command is bound.
UINT CFrameWnd::TranslateAccelerator(const char* lpszSequence) const
{
    if (m_pAccelTable == nullptr || lpszSequence == nullptr) {
        return 0;
    }
    const QKeySequence wanted(QString::fromUtf8(lpszSequence));
    for (const kw::res::Accelerator& entry : m_pAccelTable->entries) {
        if (QKeySequence(QString::fromUtf8(entry.sequence.data(), static_cast<int>(entry.sequence.size()))) ==
            wanted) {
            return entry.command;
        }
    }
    return 0;
}

void CFrameWnd::InstallShortcuts()
{
    // The old shortcuts are children of the frame's widget, and activating a child frame installs anew
    // while Qt may be walking those children (showing the frame): they go quietly at the next turn of
    // the loop instead of at once.
    for (QShortcut* s : m_shortcuts) {
        // Disabled at once, since deleteLater leaves the old shortcut alive for a while and it
        // would clash with a new one for the same keys.
        s->setEnabled(false);
        s->deleteLater();
    }
    m_shortcuts.clear();
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return;
    }
    std::vector<QKeySequence> sequences;
    auto collect = [&sequences](const kw::res::AcceleratorResource* table) {
        if (table == nullptr) {
            return;
        }
        for (const kw::res::Accelerator& entry : table->entries) {
            const QKeySequence seq(
                QString::fromUtf8(entry.sequence.data(), static_cast<int>(entry.sequence.size())));
            // Each sequence is installed once even if both tables have it: Qt treats two active
            // shortcuts with the same keys as ambiguous and triggers neither in the normal way.
            if (std::find(sequences.begin(), sequences.end(), seq) == sequences.end()) {
                sequences.push_back(seq);
            }
        }
    };
    if (CFrameWnd* child = GetActiveFrame(); child != this && child != nullptr) {
        collect(child->m_pAccelTable);
    }
    collect(m_pAccelTable);
    const HWND h = m_hWnd;
    for (const QKeySequence& seq : sequences) {
        auto* shortcut = new QShortcut(seq, w);
        shortcut->setContext(Qt::WindowShortcut);
        const QByteArray text = seq.toString(QKeySequence::PortableText).toUtf8();
        // The command is looked up when the keys are pressed, not stored with the shortcut, and
        // the frame is found again through its handle. The 1 in the high word marks the command as
        // coming from an accelerator.
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [h, text] {
            kw::ui::callGuarded(nullptr, [&] {
                auto* frame = static_cast<CFrameWnd*>(CWnd::FromHandle(h));
                if (frame == nullptr) {
                    return;
                }
                if (const UINT id = frame->TranslateAccelerator(text.constData())) {
                    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 1), 0);
                }
            });
        });
        m_shortcuts.push_back(shortcut);
    }
}

// ---- status text and idle

void CFrameWnd::SetMessageText(const char* lpszText)
{
    // The message is sent, so lpszText needs to stay valid only until this call returns.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage.Empty();
    // The prompt of a command with this id is preferred; the string table serves ids that are not
    // commands.
    if (const kw::res::CommandResource* command = Resources::command(kw::res::CommandId(nID))) {
        rMessage = CString(std::string(command->prompt));
    } else {
        rMessage = Resources::string(kw::res::StringId(nID));
    }
}

// Shows a text in the first pane of the status bar of the top-level frame, to which other frames
// forward the message. A string id in wParam goes before a text pointer in lParam, and with both 0
// the pane is cleared.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    CFrameWnd* top = GetTopLevelFrame();
    if (top != nullptr && top != this) {
        return top->SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
    }
    CString text;
    if (wParam != 0) {
        GetMessageString(static_cast<UINT>(wParam), text);
    } else if (lParam != 0) {
        text = reinterpret_cast<const char*>(lParam);
    }
    if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) {
        bar->SetPaneText(0, text);
    }
    return 0;
}

// Runs when the program is idle and picks up changes nobody announced: a new document title,
// another menu, or a menu whose version has moved on since the bar was built.
LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    OnUpdateFrameTitle(TRUE);
    if (GetMenuHost() == this) {
        CMenu* menu = GetMenu();
        const HMENU h = menu != nullptr ? menu->GetSafeHmenu() : nullptr;
        if (h != m_hMenuBuilt || (menu != nullptr && menu->GetVersion() != m_menuVersion)) {
            RefreshMenuBar();
        }
    }
    return 0;
}

// ---- closing

void CFrameWnd::OnClose()
{
    const Guard self(this);
    CDocument* doc = GetActiveDocument();
    // The document may refuse, for example when the user cancels saving, and then nothing has been
    // closed yet.
    if (doc != nullptr && !doc->CanCloseFrame(this)) {
        return;
    }
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        // The program ends with its main window: every document is asked first.
        if (doc == nullptr && !app->SaveAllModified()) {
            return;
        }
        // The windows go out of sight before the documents close.
        app->HideApplication();
        app->CloseAllDocuments(FALSE);
        // Closing the documents may have destroyed this frame along with them; then there is
        // nothing left to do here.
        if (!self) {
            return;
        }
        // The frame is still alive but no longer the main window, so the message loop is ended
        // explicitly.
        if (app->m_pMainWnd == nullptr) {
            PostQuitMessage(0);
            return;
        }
    }
    // Looks for a view of the document in another frame. If there is one, only this frame goes and
    // the document lives on; if this is the last frame, the document is closed and takes the frame
    // with it.
    if (doc != nullptr && doc->m_bAutoDelete && self) {
        bool otherFrame = false;
        POSITION pos = doc->GetFirstViewPosition();
        while (pos != nullptr) {
            CView* view = doc->GetNextView(pos);
            if (view->GetParentFrame() != this) {
                otherFrame = true;
                break;
            }
        }
        if (!otherFrame) {
            doc->OnCloseDocument();
            return;
        }
        doc->PreCloseFrame(this);
    }
    if (self) {
        DestroyWindow();
    }
}

void CFrameWnd::OnDestroy()
{
    for (QShortcut* s : m_shortcuts) {
        delete s;
    }
    // The list holds plain pointers, so it is emptied with the deletion; a later InstallShortcuts
    // would otherwise touch shortcuts that no longer exist.
    m_shortcuts.clear();
    CWnd::OnDestroy();
}
