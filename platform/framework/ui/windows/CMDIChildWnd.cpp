/*
 * Builds a child frame as a QMdiSubWindow around a plain client widget and places it in the main
 * frame's MDI client. LoadFrame sets the title and calls Create, which looks for a main frame if
 * none is given and fails without one that has a client area. Activating, maximising and restoring
 * are passed on to the main frame, which records the active child. Size, title and destruction are
 * reported back to it, so that its menu bar and title follow.
 */
#include "CMDIChildWnd.h"

#include "CDocument.h"
#include "CMDIFrameWnd.h"
#include "CMenu.h"
#include "CView.h"
#include "CWinApp.h"
#include "FrameHitTest.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <resources/Resources.h>

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_MESSAGE(WM_MDIACTIVATE, &CMDIChildWnd::OnMDIActivate)
ON_MESSAGE(WM_NCHITTEST, &CMDIChildWnd::OnNcHitTest)
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CHILD;
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString title = Resources::string(kw::res::StringId(nIDResource));
    // Only the part before the first newline becomes the title: "Chart\nSheet" gives "Chart".
    if (const int nl = title.Find('\n'); nl >= 0) {
        title = title.Left(nl);
    }
    m_strTitle = title;
    auto* frame = pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                      ? static_cast<CMDIFrameWnd*>(pParentWnd)
                      : nullptr;
    return Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, frame, pContext);
}

BOOL CMDIChildWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (pParentWnd == nullptr) {
        CWnd* main = AfxGetMainWnd();
        pParentWnd = main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                         ? static_cast<CMDIFrameWnd*>(main)
                         : nullptr;
    }
    if (pParentWnd == nullptr || pParentWnd->GetMDIClient() == nullptr) {
        return FALSE;
    }
    if (lpszWindowName != nullptr && m_strTitle.IsEmpty()) {
        m_strTitle = lpszWindowName;
    }
    // The parent is the MDI client and not the main frame itself, which is why GetMDIFrame climbs
    // two levels.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetMDIClient(), 0, pContext);
}

QWidget* CMDIChildWnd::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    auto* sub = new QMdiSubWindow;
    m_pClient = new QWidget;
    sub->setWidget(m_pClient);
    if ((cs.style & WS_SYSMENU) == 0) {
        sub->setWindowFlag(Qt::WindowSystemMenuHint, false);
    }
    if (auto* area = qobject_cast<QMdiArea*>(pParent)) {
        area->addSubWindow(sub);
    }
    kw::ui::InstallFrameHitTest(*this, *sub);
    sub->hide();
    // Without a given size the child takes two thirds of its parent, but at least 200 by 150: a
    // pane of 900 by 600 gives 600 by 400, one of 240 by 150 gives 200 by 150.
    if (cs.cx > 0 && cs.cy > 0) {
        sub->resize(cs.cx, cs.cy);
    } else if (pParent != nullptr) {
        sub->resize(std::max(200, pParent->width() * 2 / 3), std::max(150, pParent->height() * 2 / 3));
    }
    return sub;
}

void CMDIChildWnd::LayoutNonClient()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(GetWidget()); sub != nullptr && m_pClient != nullptr) {
        m_pClient->setGeometry(sub->contentsRect());
    }
}

void CMDIChildWnd::ApplyWindowText()
{
    if (QWidget* w = GetWidget()) {
        w->setWindowTitle(m_strText.toQString());
    }
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    CWnd* client = GetParent();
    CWnd* frame = client != nullptr ? client->GetParent() : nullptr;
    return frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
               ? static_cast<CMDIFrameWnd*>(frame)
               : nullptr;
}

CFrameWnd* CMDIChildWnd::GetMenuHost()
{
    CMDIFrameWnd* frame = GetMDIFrame();
    return frame != nullptr ? static_cast<CFrameWnd*>(frame) : this;
}

void CMDIChildWnd::SetHandles(HMENU hMenu, const kw::res::AcceleratorResource* pAccel)
{
    m_hMenuShared = hMenu;
    m_pAccelTable = pAccel;
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* frame = GetMDIFrame()) {
        frame->MDIActivate(this);
    }
}

void CMDIChildWnd::MDIMaximize()
{
    if (CMDIFrameWnd* frame = GetMDIFrame()) {
        frame->MDIMaximize(this);
    }
}

void CMDIChildWnd::MDIRestore()
{
    if (CMDIFrameWnd* frame = GetMDIFrame()) {
        frame->MDIRestore(this);
    }
}

void CMDIChildWnd::MDIDestroy()
{
    DestroyWindow();
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    BOOL maximized = FALSE;
    CMDIChildWnd* active = frame != nullptr ? frame->MDIGetActive(&maximized) : nullptr;
    // -1 leaves the choice to the frame. A hidden child opens maximised if another active child is
    // maximised or its own style asks for it, otherwise normal. A minimised one is restored, and
    // one already in view keeps its state.
    if (nCmdShow == -1) {
        if (!IsWindowVisible()) {
            const bool max = (maximized && active != this) || (m_dwStyle & WS_MAXIMIZE) != 0;
            nCmdShow = max ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        } else if (IsIconic()) {
            nCmdShow = SW_RESTORE;
        }
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
    }
    // Activation follows showing, because MDIActivate hands the maximised state on only to a
    // visible child.
    if (frame != nullptr && m_hWnd != nullptr) {
        frame->MDIActivate(this);
    }
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    if ((GetStyle() & FWS_ADDTOTITLE) != 0) {
        CDocument* doc = GetActiveDocument();
        CString text = doc != nullptr && bAddToTitle ? doc->GetTitle() : m_strTitle;
        // The second frame on a document titled "Report" reads "Report:2"; a number of 0 adds
        // nothing.
        if (m_nWindow > 0) {
            text.AppendFormat(":%d", m_nWindow);
        }
        if (GetWindowTextValue() != text) {
            SetWindowText(text);
        }
    }
    // Comes after the child's own text is set, since the main frame reads that text when the child
    // is maximised.
    if (frame != nullptr && frame->MDIGetActive() == this) {
        frame->OnUpdateFrameTitle(bAddToTitle);
    }
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame != nullptr && frame->MDIGetActive() == this && !IsDestroying()) {
        // Maximising shows or hides the system items and the bracketed title in the main frame.
        frame->OnUpdateFrameMenu(nullptr);
        frame->OnUpdateFrameTitle(TRUE);
    }
}

LRESULT CMDIChildWnd::OnMDIActivate(WPARAM, LPARAM lParam)
{
    // Both the child losing activation and the one gaining it get this message with the new
    // child's handle in lParam, so the comparison tells which of the two this is.
    const bool activating = reinterpret_cast<HWND>(lParam) == m_hWnd;
    if (CView* view = GetActiveView()) {
        view->OnActivateView(activating ? TRUE : FALSE, view, view);
    }
    return 0;
}

void CMDIChildWnd::OnDestroy()
{
    // Told before the base class handles the destruction, so that the main frame first drops this
    // child as the active one and picks a successor.
    if (CMDIFrameWnd* frame = GetMDIFrame()) {
        frame->OnChildDestroyed(this);
    }
    CFrameWnd::OnDestroy();
}

LRESULT CMDIChildWnd::OnNcHitTest(WPARAM, LPARAM lParam)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(GetWidget());
    if (sub == nullptr) {
        return HTNOWHERE;
    }
    // Screen coordinates are signed 16-bit values: left of the primary screen x is negative, and
    // 0xFFF6 must be read as -10, not 65526.
    const QPoint global(short(LOWORD(lParam)), short(HIWORD(lParam)));
    return kw::ui::FrameHitTest(*sub, global);
}
