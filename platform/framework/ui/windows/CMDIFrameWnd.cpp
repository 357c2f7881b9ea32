/*
 * Keeps the main frame in step with its active child frame. m_activeChild records which child that
 * is; a switch made by the program or by the user in Qt's MDI area goes through MDIActivate, which
 * updates the record, tells Qt and both children, then refreshes the frame's menu, shortcuts and
 * title. Commands and accelerators try the active child before the frame itself. When the active
 * child is destroyed, OnChildDestroyed chooses the next one.
 */
#include "CMDIFrameWnd.h"

#include "AfxIds.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CMDIChildWnd.h"
#include "CMenu.h"
#include "CView.h"
#include "ExceptionBarrier.h"

#include <QMdiArea>
#include <QMdiSubWindow>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_COMMAND_RANGE(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowCommand)
END_MESSAGE_MAP()

namespace {

// Qt lets the keyboard focus choose the active child when the frame is activated again: after a modal
// dialog that focus may lie in no child at all (Qt forgets it when the frame is disabled or the
// focused control goes) and Qt then takes the first child of the focus chain, hidden behind the
// others or not. Win32 hands the frame's focus to the active child, which so stays active.
class ActiveChildFocus : public QObject
{
public:
    // The area owns this filter as its QObject parent. The frame is kept as a handle and looked up
    // at each event, and the result is checked before use.
    ActiveChildFocus(QMdiArea* area, HWND frame) : QObject(area), m_frame(frame)
    {
        area->installEventFilter(this);
    }

    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate) {
            // Qt does not support exceptions thrown through its event dispatch, hence the guarded
            // call.
            kw::ui::callGuarded(nullptr, [&] { focusActiveChild(*static_cast<QMdiArea*>(obj)); });
        }
        // False lets the area handle the event as usual; the filter only adds the focus change.
        return false;
    }

private:
    void focusActiveChild(const QMdiArea& area) const
    {
        auto* frame = static_cast<CMDIFrameWnd*>(CWnd::FromHandle(m_frame));
        CMDIChildWnd* child = frame != nullptr ? frame->MDIGetActive() : nullptr;
        QWidget* childWidget = child != nullptr ? child->GetWidget() : nullptr;
        if (childWidget == nullptr || !childWidget->isVisible()) {
            return;
        }
        // A control outside the children keeps the focus; one in the active child too.
        const QWidget* focus = area.window()->focusWidget();
        // The focus therefore moves only when there is none, when its widget is hidden, or when it
        // lies in another child.
        if (focus != nullptr && focus->isVisible() &&
            (!area.isAncestorOf(focus) || focus == childWidget || childWidget->isAncestorOf(focus))) {
            return;
        }
        CView* view = child->GetActiveView();
        QWidget* viewWidget = view != nullptr ? view->GetWidget() : nullptr;
        QWidget* target = viewWidget != nullptr && viewWidget->isVisible() ? viewWidget : childWidget;
        target->setFocus(Qt::ActiveWindowFocusReason);
    }

    HWND m_frame;
};

// The MDI client area: the pane that holds the child frames.
class CMDIClientWnd : public CWnd
{
public:
    explicit CMDIClientWnd(CMDIFrameWnd* frame) : m_frame(frame) {}

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT&) override
    {
        auto* area = new QMdiArea(pParent);
        const HWND frame = m_frame->m_hWnd;
        new ActiveChildFocus(area, frame);
        // With the area as context object the connection ends when the area goes. The lambda
        // captures the frame's handle, not its pointer, and looks the frame up at each signal.
        QObject::connect(area, &QMdiArea::subWindowActivated, area, [frame](QMdiSubWindow* sub) {
            kw::ui::callGuarded(nullptr, [&] {
                auto* f = static_cast<CMDIFrameWnd*>(CWnd::FromHandle(frame));
                CWnd* child = CWnd::FromWidget(sub);
                // Only a switch that began in Qt, such as a click on another child, goes further.
                // One that began in MDIActivate finds its child already recorded and stops here.
                if (f != nullptr && child != nullptr && child != f->MDIGetActive() &&
                    !child->IsDestroying()) {
                    f->MDIActivate(child);
                }
            });
        });
        return area;
    }
    // OnCreateClient allocates this object with new; it deletes itself once its window is gone.
    void PostNcDestroy() override { delete this; }

private:
    CMDIFrameWnd* m_frame;
};

} // namespace

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    auto* client = new CMDIClientWnd(this);
    if (!client->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, this,
                          AFX_IDW_PANE_FIRST)) {
        return FALSE;
    }
    // Stored only after creation succeeded, so the null checks on m_pMDIClient elsewhere also
    // cover a failed start.
    m_pMDIClient = client;
    return TRUE;
}

QMdiArea* CMDIFrameWnd::GetMdiArea() const
{
    return m_pMDIClient != nullptr ? qobject_cast<QMdiArea*>(m_pMDIClient->GetWidget()) : nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    auto* child = static_cast<CMDIChildWnd*>(m_activeChild.get());
    // A child whose window is gone counts as no child, even while its object still exists.
    if (child != nullptr && child->m_hWnd == nullptr) {
        child = nullptr;
    }
    if (pbMaximized != nullptr) {
        *pbMaximized = child != nullptr && child->IsZoomed();
    }
    return child;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    // A window that is not a CMDIChildWnd is treated like null: no child is active afterwards.
    auto* child = pWndActivate != nullptr && pWndActivate->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))
                      ? static_cast<CMDIChildWnd*>(pWndActivate)
                      : nullptr;
    BOOL wasMaximized = FALSE;
    // The maximised state has to be read here, while the old child is still the recorded one.
    CMDIChildWnd* old = MDIGetActive(&wasMaximized);
    if (child != old) {
        // Recorded before Qt is told: setActiveSubWindow can raise subWindowActivated, and its
        // handler must find this child already active or it would call MDIActivate again.
        m_activeChild = Guard(child);
        if (child != nullptr) {
            m_bActivating = true;
            if (QMdiArea* area = GetMdiArea()) {
                area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->GetWidget()));
            }
            m_bActivating = false;
            // Like Win32's MDI: a child activated while another is maximised is maximised too.
            if (wasMaximized && !child->IsZoomed() && child->IsWindowVisible()) {
                child->ShowWindow(SW_SHOWMAXIMIZED);
            }
        }
        const HWND hOld = old != nullptr ? old->m_hWnd : nullptr;
        const HWND hNew = child != nullptr ? child->m_hWnd : nullptr;
        // The old child hears first, then the new one, both with the same pair of handles. Going
        // from A to B, A's view is deactivated before B's is activated.
        if (hOld != nullptr) {
            ::SendMessage(hOld, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hOld),
                          reinterpret_cast<LPARAM>(hNew));
        }
        if (hNew != nullptr) {
            ::SendMessage(hNew, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hOld),
                          reinterpret_cast<LPARAM>(hNew));
        }
    }
    // Runs even when the child was active already, so calling this again refreshes the menu,
    // shortcuts and title.
    if (m_hWnd != nullptr) {
        OnUpdateFrameMenu(nullptr);
        InstallShortcuts();
        OnUpdateFrameTitle(TRUE);
    }
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    if (pWnd != nullptr) {
        pWnd->ShowWindow(SW_SHOWMAXIMIZED);
        // The system items in the bar depend on whether the active child is maximised, so they are
        // worked out anew.
        OnUpdateFrameMenu(nullptr);
    }
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    if (pWnd != nullptr) {
        pWnd->ShowWindow(SW_RESTORE);
        OnUpdateFrameMenu(nullptr);
    }
}

void CMDIFrameWnd::MDINext()
{
    if (m_pMDIClient == nullptr) {
        return;
    }
    const auto& children = m_pMDIClient->Children();
    if (children.empty()) {
        return;
    }
    auto it = std::find(children.begin(), children.end(), MDIGetActive());
    // Wraps round: with A, B, C and C active, A comes next. If no child is active, the search ends
    // at end() and the first child is taken.
    it = (it == children.end() || it + 1 == children.end()) ? children.begin() : it + 1;
    MDIActivate(*it);
}

void CMDIFrameWnd::MDICascade()
{
    if (QMdiArea* area = GetMdiArea()) {
        area->cascadeSubWindows();
    }
}

void CMDIFrameWnd::MDITile()
{
    if (QMdiArea* area = GetMdiArea()) {
        area->tileSubWindows();
    }
}

void CMDIFrameWnd::OnWindowCommand(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_CASCADE:
        MDICascade();
        break;
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_TILE_VERT:
    // These three commands share the one grid tiling that QMdiArea offers.
    case ID_WINDOW_ARRANGE:
        MDITile();
        break;
    case ID_WINDOW_NEW: {
        // Another window on the active document.
        CMDIChildWnd* active = MDIGetActive();
        CDocument* doc = active != nullptr ? active->GetActiveDocument() : nullptr;
        CDocTemplate* tmpl = doc != nullptr ? doc->GetDocTemplate() : nullptr;
        // Without an active document, or one with a template, the command does nothing.
        if (tmpl != nullptr) {
            if (CFrameWnd* frame = tmpl->CreateNewFrame(doc, active)) {
                tmpl->InitialUpdateFrame(frame, doc, TRUE);
            }
        }
        break;
    }
    default:
        break;
    }
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The frame's own handlers run only for what the active child leaves unhandled, so a child can
    // take over a command the frame handles too.
    if (CMDIChildWnd* child = MDIGetActive();
        child != nullptr && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0) {
        return;
    }
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    CDocument* doc = child != nullptr ? child->GetActiveDocument() : nullptr;
    // A maximised child with the text "Plan:2" gives "[Plan:2]", whatever bAddToTitle says.
    // Otherwise the document's title is used, without the window number.
    if (child != nullptr && maximized) {
        // A maximised child's title joins the frame's, in brackets.
        UpdateFrameTitleForDocument("[" + child->GetWindowTextValue() + "]");
    } else if (bAddToTitle && doc != nullptr) {
        UpdateFrameTitleForDocument(doc->GetTitle());
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

UINT CMDIFrameWnd::TranslateAccelerator(const char* lpszSequence) const
{
    if (CMDIChildWnd* child = MDIGetActive()) {
        // An id of 0 means that the child has no match, and the frame's own accelerators are
        // tried.
        if (const UINT id = child->TranslateAccelerator(lpszSequence)) {
            return id;
        }
    }
    return CFrameWnd::TranslateAccelerator(lpszSequence);
}

HMENU CMDIFrameWnd::GetDisplayedMenu() const
{
    return m_hMenuShown;
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    HMENU menu = hMenuAlt;
    // Without an alternative menu the active child's shared menu is shown, and the frame's default
    // menu if there is no child or it has none.
    if (menu == nullptr) {
        menu = child != nullptr && child->m_hMenuShared != nullptr ? child->m_hMenuShared : m_hMenuDefault;
    }
    // The system items belong to the bar on display, so a menu going out is reset to none.
    if (m_hMenuShown != nullptr && m_hMenuShown != menu) {
        CMenu::FromHandle(m_hMenuShown)->SetSystemItems(0, 0);
    }
    m_hMenuShown = menu;
    if (menu != nullptr) {
        int leading = 0;
        int trailing = 0;
        const DWORD style = child != nullptr ? child->GetStyle() : 0;
        if (child != nullptr && maximized && (style & WS_SYSMENU) != 0) {
            // A maximised child puts its system menu in front of the bar and its buttons at the end.
            leading = 1;
            // One button is counted in any case, the others by style: with both boxes trailing is
            // 3, with neither it is 1.
            trailing = 1 + ((style & WS_MINIMIZEBOX) != 0 ? 1 : 0) + ((style & WS_MAXIMIZEBOX) != 0 ? 1 : 0);
        }
        CMenu::FromHandle(menu)->SetSystemItems(leading, trailing);
    }
    RefreshMenuBar();
}

void CMDIFrameWnd::OnChildDestroyed(CMDIChildWnd* pChild)
{
    if (MDIGetActive() != pChild) {
        return;
    }
    // Cleared first, so that MDIActivate sees no old child and sends no deactivation to the window
    // being destroyed.
    m_activeChild = Guard();
    if (IsDestroying() || m_pMDIClient == nullptr) {
        return;
    }
    const auto& children = m_pMDIClient->Children();
    // Searches from the last child backwards, skipping hidden ones and those being destroyed: of
    // A, B, C with C going and B hidden, A becomes active.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (*it != pChild && !(*it)->IsDestroying() && (*it)->IsWindowVisible()) {
            MDIActivate(*it);
            return;
        }
    }
    // No child is left to show. Old and new are both null, so no message is sent and only the
    // frame's menu, shortcuts and title are refreshed.
    MDIActivate(nullptr);
}
