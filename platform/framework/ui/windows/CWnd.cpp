/*
 * Ties each framework window to a Qt widget and turns Qt events into window messages. An event
 * reaches the widget's filter, which calls AfxCallWndProc or posts to the queue; WindowProc then
 * tries the message map and falls back to DefWindowProc, which handlers also reach through
 * Default. Handlers may destroy their own window, so much of the code keeps the handle and looks
 * it up again after a call. Widget, handle and registry entry are made together in AttachWidget
 * and given up together in Detach. Windows are created, destroyed and changed on the window
 * thread; SendMessage from another thread is handed to SentMessages.
 */
#include "CWnd.h"

#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "CMenu.h"
#include "CPaintDC.h"
#include "CWinApp.h"
#include "ExceptionBarrier.h"
#include "InputTranslation.h"
#include "MessageQueue.h"
#include "ModalHook.h"
#include "OwnedWindows.h"
#include "OwnerDraw.h"
#include "ScrollBarWidget.h"
#include "SentMessages.h"
#include "WindowRegistry.h"
#include "WindowThread.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <framework/core/FrameworkClock.h>
#include <framework/core/IncomingCallGate.h>
#include <framework/ui/drawing/COverlaySurface.h>
#include <mutex>
#include <unordered_map>

using kw::ui::MessageQueue;
using kw::ui::WindowRegistry;

// The map below has no WM_PAINT entry on purpose of its users: the event filter calls PaintEvent
// only when it finds such an entry, so a class that adds none keeps the painting of its Qt widget.
// Adding one here would take the painting away from every plain control.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_WM_CLOSE()
ON_WM_SHOWWINDOW()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_ACTIVATEAPP()
ON_WM_INITMENUPOPUP()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// Names the widget property that AttachWidget writes and FromWidget reads; both must use the same
// text or widgets can no longer be traced back to their windows.
const char* const kHandleProperty = "kwHwnd";

} // namespace

// Turns the Qt events of a window's widget into its messages.
class CWndEventFilter : public QObject
{
public:
    // Starts without a QObject parent; AttachWidget gives it the window's widget as parent, so the
    // filter lives as long as the widget and not as long as the CWnd.
    explicit CWndEventFilter(CWnd* wnd) : m_wnd(wnd) {}
    // Detach sets this to nullptr, because the widget and this filter can outlive the window; from
    // then on events pass through untouched.
    CWnd* m_wnd;

    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (m_wnd == nullptr) {
            return false;
        }
        // The handler may destroy the window, so between this pair of calls nothing but handle
        // reads m_wnd, and after handle returns only the saved answer is used.
        WindowRegistry::enterDispatch();
        const bool eaten = handle(obj, e);
        WindowRegistry::leaveDispatch();
        return eaten;
    }

private:
    // Answers true when the event is used up and Qt must not process it further. The filter sits
    // on the outer widget and also on a separate client widget, so most cases first check which of
    // the two sent the event.
    bool handle(QObject* obj, QEvent* e)
    {
        CWnd* wnd = m_wnd;
        const HWND h = wnd->m_hWnd;
        switch (e->type()) {
        case QEvent::Resize:
            // With a separate client widget both widgets report a resize: the client's event
            // places the scroll bars, and the outer widget's event goes on to WM_SIZE. When both
            // are the same widget, one event does both.
            if (obj == wnd->GetClientWidget()) {
                kw::ui::layoutScrollBars(h);
            }
            if (obj != wnd->m_pWidget) {
                return false;
            }
            wnd->LayoutNonClient();
            // MoveWindow has already sent WM_SIZE and recorded the size by the time Qt reports the
            // resize, so comparing with m_lastSize keeps the handler from seeing the same size
            // twice.
            if (wnd->GetClientSize() != wnd->m_lastSize) {
                MessageQueue::instance().noteActivity();
                wnd->SendSizeMessage();
            }
            return false;
        case QEvent::Hide:
            if (obj == wnd->m_pWidget) {
                wnd->ForgetPixels();
            }
            return false;
        case QEvent::Close:
            if (obj != wnd->m_pWidget) {
                return false;
            }
            // The close box asks the window; whether it closes is the window's decision.
            e->ignore();
            ::PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        case QEvent::Paint:
            // Without a WM_PAINT entry the event goes on to the Qt widget, which draws itself.
            if (obj != wnd->GetClientWidget() || wnd->FindMessageEntry(WM_PAINT) == nullptr) {
                return false;
            }
            return wnd->PaintEvent(static_cast<QPaintEvent*>(e));
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // A drop-down list or menu opening leaves the focus where it is, as in Win32.
            if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) {
                return false;
            }
            // The focus handle is not cleared here, so GetFocus goes on naming this window until
            // another one takes the focus.
            if (e->type() == QEvent::FocusOut) {
                AfxCallWndProc(wnd, WM_KILLFOCUS, 0, 0);
                return false;
            }
            // Set before the message is sent, so that a WM_SETFOCUS handler that calls GetFocus
            // already finds this window.
            kw::ui::setFocusHandle(h);
            AfxCallWndProc(wnd, WM_SETFOCUS, 0, 0);
            return false;
        case QEvent::ContextMenu: {
            auto* ce = static_cast<QContextMenuEvent*>(e);
            MessageQueue::instance().noteActivity();
            // Carries the window's own handle and the screen position, each coordinate cut to 16
            // bits. A point left of the primary screen, such as x = -5, travels as 0xFFFB and has
            // to be read as a signed word.
            AfxCallWndProc(
                wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h),
                MAKELPARAM(static_cast<WORD>(ce->globalPos().x()), static_cast<WORD>(ce->globalPos().y())));
            return true;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // Mouse events of the outer widget, outside the client widget, are left to Qt.
            return obj == wnd->GetClientWidget() && kw::ui::translateMouse(*wnd, e);
        default:
            return false;
        }
    }

public:
    // Serves callers outside the filter when scroll bars or the layout change the client area
    // without a resize of the widget. It sends WM_SIZE only if the size really differs from the
    // last one sent.
    static void clientAreaChanged(CWnd& wnd)
    {
        if (wnd.GetClientSize() != wnd.m_lastSize) {
            wnd.SendSizeMessage();
        }
    }
};

void kw::ui::clientAreaChanged(CWnd& wnd)
{
    CWndEventFilter::clientAreaChanged(wnd);
}

namespace kw::ui {

// Gives the application the first chance to report the exception. Without an application, or if
// its report throws in turn, the text goes to the log; nothing from the report itself may escape,
// since Qt does not support exceptions passing through its event handling.
void reportException(CException& e, const MSG* pMsg)
{
    if (CWinApp* app = AfxGetApp()) {
        try {
            app->ProcessWndProcException(&e, pMsg);
            return;
        } catch (...) {
            // the report itself failed: fall through to the log
        }
    }
    qWarning("Unhandled %s: %s", e.GetRuntimeClass()->m_lpszClassName, e.GetErrorMessage().GetString());
}

// For failures that are described by plain text alone. The message may be nullptr, when the
// failing code ran outside a message, and is then logged as 0x0000.
void reportException(const char* what, const MSG* pMsg)
{
    qCritical("Unhandled exception in message 0x%04x: %s", pMsg != nullptr ? pMsg->message : 0u, what);
}

} // namespace kw::ui

// Both sent messages and those from the event filter enter a window procedure here. The message is
// kept on the stack and m_pCurrentMsg points to it, which is how Default later knows what to pass
// on.
LRESULT AfxCallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    kw::ui::requireWindowThread("A window procedure");
    MSG msg;
    msg.hwnd = pWnd->m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // Calls nest: a WM_SIZE handler may move its window and so cause a second WM_SIZE. Putting the
    // outer message back afterwards lets the outer handler still call Default for its own message.
    const MSG* previous = pWnd->m_pCurrentMsg;
    pWnd->m_pCurrentMsg = &msg;
    const CWnd::Guard guard(pWnd);
    const LRESULT result =
        kw::ui::callGuarded(&msg, [&] { return pWnd->WindowProc(message, wParam, lParam); });
    // The window procedure may have deleted the window object; writing the member then would touch
    // freed memory.
    if (guard) {
        pWnd->m_pCurrentMsg = previous;
    }
    return result;
}

// What a window needs for painting, made by Paint() on first use, so that a window that Qt draws
// by itself carries none of it.
struct CWnd::PaintState
{
    // The picture as WM_PAINT left it, in device pixels. Qt's paint events are served from it, so
    // uncovering a window does not call the handler again.
    QImage content;
    // The part of the client area that the next paint event must have redrawn by WM_PAINT, in
    // logical coordinates.
    QRegion invalid;
    // Holds what is drawn through GetDC outside WM_PAINT. It is kept apart from the content and
    // laid over it at each paint.
    COverlaySurface overlay;
    double overlayRatio = 1.0;
    // Set only while WM_PAINT runs; it points to a local of PaintEvent.
    QPainter* painter = nullptr;
    QRect paintRect;
};

// The token lives exactly as long as the object, so code that watches it can tell after a call
// whether the window is still there.
CWnd::CWnd() : m_alive(std::make_shared<int>(0)) {}

CWnd::~CWnd()
{
    // By now the derived parts are gone, so the messages sent from here run CWnd's versions of
    // virtual methods. A class that needs its own WM_DESTROY handling must call DestroyWindow
    // before its destructor ends.
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
    // A window that dies before its parent leaves the parent's list.
    if (m_pParent != nullptr) {
        std::erase(m_pParent->m_children, this);
    }
    // Child objects may live longer than this one; clearing their link keeps their destructors
    // from reaching into a list that no longer exists.
    for (CWnd* child : m_children) {
        child->m_pParent = nullptr;
    }
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return WindowRegistry::find(hWnd);
}

CWnd* CWnd::FromWidget(const QWidget* w)
{
    // Climbs from any inner widget to the nearest one that carries a handle. The handle is looked
    // up in the registry, so a widget whose window is already detached gives nullptr and not a
    // stale pointer.
    for (; w != nullptr; w = w->parentWidget()) {
        const QVariant v = w->property(kHandleProperty);
        if (v.isValid()) {
            return FromHandle(reinterpret_cast<HWND>(v.value<quintptr>()));
        }
    }
    return nullptr;
}

// ---- creation and destruction

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // CreateEx wants a size where the caller gives edges: a rectangle of 10, 20, 110, 70 becomes
    // position 10, 20 and size 100 by 50.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, CWnd* pParentWnd, UINT nID, void* lpParam)
{
    kw::ui::requireWindowThread("CWnd::CreateEx");
    // One object stands for one window at a time; it can be created again after DestroyWindow has
    // cleared the handle.
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = pParentWnd;
    cs.hMenu = nID;
    cs.lpCreateParams = lpParam;
    // The hook may change anything in the structure, which is why everything below reads cs and
    // not the arguments. A refusal here leaves nothing to undo, as the window is not yet linked to
    // a parent.
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    // Visibility is kept by the widget, and GetStyle reads it from there; a copy here would grow
    // stale.
    m_dwStyle = cs.style & ~WS_VISIBLE;
    m_dwExStyle = cs.dwExStyle;
    // As in Win32, this field is a control's ID for a child window only, so other windows get 0.
    m_nID = (cs.style & WS_CHILD) != 0 ? cs.hMenu : 0;
    m_strText = cs.lpszName;
    m_pParent = cs.hwndParent;
    if (m_pParent != nullptr) {
        // Owned top-level windows join this list as well as true children, so they are destroyed
        // together with their owner.
        m_pParent->m_children.push_back(this);
    }
    // Only child windows live inside their parent's widget. A window without WS_CHILD is a top-level
    // window that its parent owns: Qt would disable a child window with its parent, Win32 never
    // disables an owned popup with its owner.
    const bool child = (cs.style & WS_CHILD) != 0;
    QWidget* parentWidget = child && m_pParent != nullptr ? m_pParent->GetClientWidget() : nullptr;
    AttachWidget(CreateWidget(parentWidget, cs));
    if (!child && m_pParent != nullptr) {
        kw::ui::keepAboveOwner(*m_pWidget, *m_pParent);
    }
    if ((cs.style & WS_DISABLED) != 0) {
        m_pWidget->setEnabled(false);
    }
    ApplyWindowText();
    // The size is set before WM_CREATE, so OnCreate can already lay out by it. With neither size
    // positive the position is dropped too and Qt chooses; a size of -5 by 40 becomes 0 by 40.
    if (cs.cx > 0 || cs.cy > 0) {
        m_pWidget->setGeometry(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
    }
    const HWND self = m_hWnd;
    // An answer of -1 from OnCreate gives up the creation. DestroyWindow may end in the object
    // deleting itself, so the registry is asked first and no member is touched on the way out.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (FromHandle(self) == this) {
            DestroyWindow();
        }
        return FALSE;
    }
    // The handler may also have destroyed the window while answering success.
    if (FromHandle(self) != this) {
        return FALSE;
    }
    kw::ui::showStyleScrollBars(*this);
    // The first WM_SIZE comes after WM_CREATE, when the controls made in OnCreate exist, and
    // before the window is shown.
    SendSizeMessage();
    if ((cs.style & WS_VISIBLE) != 0) {
        ShowWindow((cs.style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED : SW_SHOW);
    } else if (child) {
        // Qt would show a child with its parent's first showing; Win32 keeps it hidden until shown.
        m_pWidget->hide();
    }
    return TRUE;
}

// Derived classes replace this to supply their own Qt widget. A popup without a parent widget
// becomes a Qt dialog window; the other windows keep Qt's default kind.
QWidget* CWnd::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    auto* w = new QWidget(pParent);
    if (pParent == nullptr && (cs.style & WS_POPUP) != 0) {
        w->setWindowFlag(Qt::Dialog);
    }
    return w;
}

// A class whose client area is an inner widget overrides this. It is called while AttachWidget
// runs, so by then CreateWidget must have made that inner widget.
QWidget* CWnd::GetClientWidget() const
{
    return m_pWidget;
}

// Joins the widget to this object. The order matters: registering gives the handle, the property
// stores it, and GetClientWidget is asked only after m_pWidget is set.
void CWnd::AttachWidget(QWidget* widget)
{
    m_pWidget = widget;
    m_hWnd = WindowRegistry::add(this);
    m_pWidget->setProperty(kHandleProperty, QVariant::fromValue(reinterpret_cast<quintptr>(m_hWnd)));
    auto* filter = new CWndEventFilter(this);
    // Being a child of the widget gives the filter its owner and also lets Detach find it again
    // among the widget's children.
    filter->setParent(m_pWidget);
    m_pWidget->installEventFilter(filter);
    if (QWidget* client = GetClientWidget(); client != m_pWidget && client != nullptr) {
        client->installEventFilter(filter);
    }
    kw::ui::attachInput(*this);
    // No real size equals -1 by -1, so the first comparison with the client size finds a
    // difference.
    m_lastSize = CSize(-1, -1);
}

// Lists the window before its children, depth first, and marks each one. The mark makes a
// DestroyWindow called from one of their handlers return FALSE, so no window is taken down twice.
void CWnd::CollectTree(std::vector<HWND>& order)
{
    m_bDestroying = true;
    order.push_back(m_hWnd);
    for (CWnd* child : m_children) {
        if (child->m_hWnd != nullptr && !child->m_bDestroying) {
            child->CollectTree(order);
        }
    }
}

// Works in two passes over the same list. A frame with children A and B gives the order frame, A,
// B: WM_DESTROY goes out in that order, while the children still exist, and WM_NCDESTROY goes out
// as B, A, frame.
BOOL CWnd::DestroyWindow()
{
    kw::ui::requireWindowThread("CWnd::DestroyWindow");
    if (m_hWnd == nullptr || m_bDestroying) {
        return FALSE;
    }
    std::vector<HWND> order;
    CollectTree(order);
    for (HWND h : order) {
        // The list holds handles because any handler may delete windows further down it; a handle
        // that no longer resolves is skipped.
        if (CWnd* w = FromHandle(h)) {
            // Timers stop before the window hears of its end, so no new tick is posted for it from
            // here on.
            for (const auto& [id, handle] : w->m_timers) {
                FrameworkClock::instance().stopTimer(handle);
            }
            w->m_timers.clear();
            AfxCallWndProc(w, WM_DESTROY, 0, 0);
        }
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (CWnd* w = FromHandle(*it)) {
            AfxCallWndProc(w, WM_NCDESTROY, 0, 0);
            // PostNcDestroy is where an object may delete itself, so it runs last, after Detach,
            // and the pointer is not used after it.
            if (FromHandle(*it) == w) {
                w->Detach();
                kw::ui::callGuarded(nullptr, [w] { w->PostNcDestroy(); });
            }
        }
    }
    return TRUE;
}

// Cuts every tie between the object and its window: queue, registry, input, widget, parent.
// Afterwards the handle is nullptr and the destroying mark is cleared, so the object can be used
// for a new window.
void CWnd::Detach()
{
    const HWND h = m_hWnd;
    MessageQueue::instance().dropWindow(h);
    WindowRegistry::remove(h);
    kw::ui::detachInput(h);
    m_hWnd = nullptr;
    m_bDestroying = false;
    QWidget* widget = m_pWidget;
    m_pWidget = nullptr;
    if (widget != nullptr) {
        for (QObject* child : widget->children()) {
            if (auto* filter = dynamic_cast<CWndEventFilter*>(child)) {
                // The registry may keep the widget for a while, for instance when one of its
                // events is still being handled; late events must then not reach this object.
                filter->m_wnd = nullptr;
            }
        }
        // Qt children that belong to other live windows must not die with this widget.
        for (CWnd* child : m_children) {
            if (child->m_pWidget != nullptr && child->m_pWidget->parentWidget() != nullptr) {
                child->m_pWidget->setParent(nullptr);
            }
        }
        WindowRegistry::disposeWidget(widget);
    }
    if (m_pParent != nullptr) {
        // Children are detached before their parent, so in the usual case each one removes itself
        // from a list that is still whole.
        std::erase(m_pParent->m_children, this);
        m_pParent = nullptr;
    }
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        // The main window is gone: the program's loop ends.
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
}

void CWnd::PostNcDestroy() {}

// ---- messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Checked before anything else, as the rest runs the window procedure directly on the calling
    // thread.
    if (!kw::ui::onWindowThread()) {
        return kw::ui::SentMessages::send(m_hWnd, message, wParam, lParam);
    }
    if (m_hWnd == nullptr) {
        return 0;
    }
    return AfxCallWndProc(this, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!kw::ui::onWindowThread()) {
        return kw::ui::SentMessages::send(hWnd, message, wParam, lParam);
    }
    CWnd* w = CWnd::FromHandle(hWnd);
    return w != nullptr ? AfxCallWndProc(w, message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answers for the moment of posting only. The window may be gone before the message is
    // delivered, and Detach drops what still waits for it.
    if (!IsWindow(hWnd)) {
        return FALSE;
    }
    MessageQueue::instance().post(hWnd, message, wParam, lParam);
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    return CWnd::FromHandle(hWnd) != nullptr ? TRUE : FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL)
{
    kw::ui::requireWindowThread("CWnd::SendMessageToDescendants");
    // Handlers may create, move or delete children, which would upset a walk over the live list;
    // the copy of handles stays valid and is checked at each step.
    std::vector<HWND> children;
    for (CWnd* child : m_children) {
        children.push_back(child->m_hWnd);
    }
    for (HWND h : children) {
        if (CWnd* child = FromHandle(h)) {
            AfxCallWndProc(child, message, wParam, lParam);
            // Goes deeper only if the child survived its own message.
            if (bDeep && FromHandle(h) == child) {
                child->SendMessageToDescendants(message, wParam, lParam, TRUE, TRUE);
            }
        }
    }
}

// The handler's answer counts when the map has one; otherwise the default action decides the
// result.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands and notifications do not look in the map under their own number: OnCommand and
    // OnNotify split them into ID and code and route them on through OnCmdMsg.
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        if (OnNotify(wParam, lParam, &result)) {
            *pResult = result;
            return TRUE;
        }
        return FALSE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
    if (entry == nullptr) {
        return FALSE;
    }
    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    // A handler may decline by answering false; the message then goes to DefWindowProc as if no
    // entry existed.
    if (!entry->pfn(this, call)) {
        return FALSE;
    }
    *pResult = call.result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the ID and the high word the control's code: 0x00010064 means code 1 from
    // control 100. With no control handle in lParam the code is replaced by CN_COMMAND below.
    const UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    if (lParam == 0) {
        // From a menu, an accelerator or code: a command that its update handler disables is ignored.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled) {
            // A disabled command counts as handled, so no default action follows and the caller
            // sees a result of 1.
            return TRUE;
        }
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr == nullptr) {
        return FALSE;
    }
    // The control that sent the notification gets the first chance to handle it itself; only if it
    // declines does the notification go along the command route of this window.
    if (CWnd* child = FromHandle(hdr->hwndFrom);
        child != nullptr && child != this && child->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) {
        return TRUE;
    }
    AFX_NOTIFY notify{pResult, hdr};
    return OnCmdMsg(static_cast<UINT>(hdr->idFrom), CnNotify(hdr->code), &notify, nullptr);
}

// Finds the control's own handler for a message sent to its parent. The entry is stored under
// WM_REFLECT_BASE plus the message, so it cannot be confused with notifications the control
// receives from its own children.
BOOL CWnd::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_NOTIFY) {
        return FALSE;
    }
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    const AFX_MSGMAP_ENTRY* entry =
        FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, static_cast<int>(static_cast<std::int32_t>(hdr->code)));
    if (entry == nullptr) {
        return FALSE;
    }
    AFX_NOTIFY notify{pResult, hdr};
    AFX_MSGCALL call;
    call.message = WM_REFLECT_BASE + WM_NOTIFY;
    call.nID = static_cast<UINT>(hdr->idFrom);
    call.pExtra = &notify;
    return entry->pfn(this, call) ? TRUE : FALSE;
}

void CWnd::OnDrawItem(int, DRAWITEMSTRUCT*)
{
    Default();
}

void CWnd::OnMeasureItem(int, MEASUREITEMSTRUCT*)
{
    Default();
}

// Passes on the message as it was received, so changes a handler made to its own arguments have no
// effect here. Outside a message there is nothing to pass on and the answer is 0.
LRESULT CWnd::Default()
{
    if (m_pCurrentMsg == nullptr) {
        return 0;
    }
    const MSG msg = *m_pCurrentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Keyboard, mouse and other input defaults are tried first; what they do not claim goes to the
    // switch.
    if (LRESULT result = 0; kw::ui::defaultInput(*this, message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved in Win32, so they are masked off:
        // 0xF063 and 0xF060 are the same command.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            // The last step of the close box: the filter posted SC_CLOSE, this sends WM_CLOSE, and
            // only OnClose's default destroys the window.
            SendMessage(WM_CLOSE);
        }
        return 0;
    case WM_SETTEXT:
        // The pointer must not be null here; SetWindowText turns a null text into an empty one
        // before sending.
        m_strText = reinterpret_cast<const char*>(lParam);
        ApplyWindowText();
        return TRUE;
    case WM_GETTEXT:
        // Here lParam is the CString that receives the text.
        *reinterpret_cast<CString*>(lParam) = m_strText;
        return m_strText.GetLength();
    case WM_SETREDRAW:
        if (m_pWidget != nullptr) {
            m_pWidget->setUpdatesEnabled(wParam != 0);
        }
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        return ReflectOwnerDraw(message, wParam, lParam);
    default:
        return 0;
    }
}

// The control that asked draws or measures itself when its parent does not.
LRESULT CWnd::ReflectOwnerDraw(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* control = nullptr;
    if (message == WM_DRAWITEM) {
        control = FromHandle(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem);
    } else {
        // A measure request carries only the control's ID, while a draw request names the window,
        // so the two are looked up in different ways.
        control = GetDlgItem(static_cast<int>(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID));
    }
    LRESULT result = 0;
    if (control != nullptr && control != this && control->OnChildNotify(message, wParam, lParam, &result)) {
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Offers the message to the target window and then to each parent up to and including
    // hWndStop. The first one that answers TRUE eats it; an unknown target gives FALSE at once.
    for (CWnd* w = FromHandle(pMsg->hwnd); w != nullptr; w = w->GetParent()) {
        const HWND h = w->m_hWnd;
        if (w->PreTranslateMessage(pMsg)) {
            return TRUE;
        }
        // The handler may have destroyed the window, and then its parent link can no longer be
        // followed.
        if (h == hWndStop || FromHandle(h) != w) {
            break;
        }
    }
    return FALSE;
}

// ---- default handlers

void CWnd::OnTimer(UINT_PTR)
{
    // Like the handlers below, hands the message on to DefWindowProc, so a derived handler gets
    // the default action by calling the base version.
    Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
int CWnd::OnCreate(LPCREATESTRUCT)
{
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnNcDestroy()
{
    Default();
}
void CWnd::OnClose()
{
    // The default action destroys the window. A derived OnClose that does not call this one keeps
    // the window open.
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnActivateApp(BOOL, DWORD)
{
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    Default();
}
void CWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // Unhandled context menus go to the parent, as Win32's default procedure does.
    if (CWnd* parent = GetParent()) {
        // Keeps the handle of the window first clicked, so that an ancestor several levels up
        // still knows where the menu was asked for.
        parent->SendMessage(WM_CONTEXTMENU,
                            reinterpret_cast<WPARAM>(pWnd != nullptr ? pWnd->m_hWnd : nullptr),
                            MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    }
}
void CWnd::OnMenuSelect(UINT, UINT, CMenu*)
{
    Default();
}

// ---- timers

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*)
{
    kw::ui::requireWindowThread("CWnd::SetTimer");
    if (m_hWnd == nullptr) {
        return 0;
    }
    FrameworkClock& clock = FrameworkClock::instance();
    // Setting an ID that is already in use restarts that timer; without the stop the old one would
    // go on ticking beside it.
    if (auto it = m_timers.find(nIDEvent); it != m_timers.end()) {
        clock.stopTimer(it->second);
    }
    const HWND h = m_hWnd;
    MessageQueue::instance(); // the queue installs its deliverer before the first tick
    // The callback keeps the handle and not the object, so a tick never follows a pointer to a
    // deleted window. It only posts; WM_TIMER arrives with the other queued messages.
    m_timers[nIDEvent] =
        clock.startTimer(nElapse, [h, nIDEvent] { MessageQueue::instance().postTimer(h, nIDEvent); });
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    kw::ui::requireWindowThread("CWnd::KillTimer");
    const auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end()) {
        return FALSE;
    }
    FrameworkClock::instance().stopTimer(it->second);
    m_timers.erase(it);
    // Stopping the clock does not reach a tick that is already queued, so the queue is told as
    // well.
    MessageQueue::instance().dropTimer(m_hWnd, nIDEvent);
    return TRUE;
}

// ---- state

BOOL CWnd::ShowWindow(int nCmdShow)
{
    kw::ui::requireWindowThread("CWnd::ShowWindow");
    if (m_pWidget == nullptr) {
        return FALSE;
    }
    // Asks for the window's own hidden flag. A child shown inside a hidden parent counts as
    // visible here, although IsWindowVisible answers FALSE for it.
    const BOOL wasVisible = !m_pWidget->isHidden();
    const bool show = nCmdShow != SW_HIDE;
    if (show != static_cast<bool>(wasVisible)) {
        SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    }
    switch (nCmdShow) {
    case SW_HIDE:
        m_pWidget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        m_pWidget->showMaximized();
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        m_pWidget->showMinimized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        m_pWidget->showNormal();
        break;
    default:
        m_pWidget->show();
        break;
    }
    // Showing a top-level window activates it, as Win32's ShowWindow does: a dialog or message box
    // takes the keyboard even where no window manager hands it over.
    const bool activates = nCmdShow == SW_SHOW || nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_RESTORE ||
                           nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == SW_SHOWDEFAULT;
    if (activates && m_pWidget != nullptr && (m_dwStyle & WS_CHILD) == 0) {
        m_pWidget->activateWindow();
    }
    // Showing may have changed the size, as when maximizing. If the resize event already sent
    // WM_SIZE, m_lastSize matches and nothing is sent again.
    if (m_pWidget != nullptr && GetClientSize() != m_lastSize) {
        SendSizeMessage();
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_pWidget != nullptr && m_pWidget->isVisible();
}

BOOL CWnd::IsIconic() const
{
    return m_pWidget != nullptr && m_pWidget->isMinimized();
}

BOOL CWnd::IsZoomed() const
{
    return m_pWidget != nullptr && m_pWidget->isMaximized();
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    kw::ui::requireWindowThread("CWnd::EnableWindow");
    if (m_pWidget == nullptr) {
        return FALSE;
    }
    const BOOL wasDisabled = m_pWidget->testAttribute(Qt::WA_ForceDisabled);
    // Equal values mean a change: disabled and asked to enable, or enabled and asked to disable.
    // Otherwise the call does nothing and sends no WM_ENABLE.
    if (static_cast<bool>(wasDisabled) == static_cast<bool>(bEnable)) {
        // Qt forgets which control had the focus in a window it disables, and on the window's return
        // gives the focus to its first control; Win32 gives it back to that control (a dialog under a
        // message box, the view under a modal dialog).
        const char* const focusProperty = "kwFocusWhileDisabled";
        if (bEnable == FALSE && m_pWidget->isWindow()) {
            m_pWidget->setProperty(focusProperty,
                                   QVariant::fromValue(QPointer<QWidget>(m_pWidget->focusWidget())));
        }
        m_pWidget->setEnabled(bEnable != 0);
        if (bEnable != FALSE) {
            const auto focus = m_pWidget->property(focusProperty).value<QPointer<QWidget>>();
            m_pWidget->setProperty(focusProperty, QVariant());
            // The remembered control may have been deleted, moved to another window, hidden or
            // disabled meanwhile, and a newer focus must not be overridden; QPointer turns nullptr
            // on deletion.
            if (focus != nullptr && focus->window() == m_pWidget && m_pWidget->focusWidget() == nullptr &&
                focus->isVisible() && focus->isEnabled()) {
                focus->setFocus(Qt::OtherFocusReason);
            }
        }
        SendMessage(WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    // Looks at the window's own flag, as Win32 does: a button in a disabled dialog still counts as
    // enabled.
    return m_pWidget != nullptr && !m_pWidget->testAttribute(Qt::WA_ForceDisabled);
}

CWnd* CWnd::SetFocus()
{
    kw::ui::requireWindowThread("CWnd::SetFocus");
    CWnd* previous = GetFocus();
    if (m_pWidget == nullptr) {
        return previous;
    }
    const HWND self = m_hWnd;
    if (QWidget* top = m_pWidget->window(); top != nullptr && top->isVisible()) {
        top->activateWindow();
    }
    m_pWidget->setFocus(Qt::OtherFocusReason);
    // If Qt gave the focus at once, the event filter has already sent the messages and set the
    // handle; this branch would then send them a second time.
    if (kw::ui::focusHandle() != self) {
        // Offscreen or inactive windows take Qt focus only later; the window has it now.
        if (previous != nullptr) {
            AfxCallWndProc(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(self), 0);
        }
        kw::ui::setFocusHandle(self);
        if (FromHandle(self) == this) {
            AfxCallWndProc(this, WM_SETFOCUS,
                           reinterpret_cast<WPARAM>(previous != nullptr ? previous->m_hWnd : nullptr), 0);
        }
    }
    return previous;
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(kw::ui::focusHandle());
}

CWnd* CWnd::SetActiveWindow()
{
    if (m_pWidget != nullptr) {
        m_pWidget->window()->activateWindow();
    }
    return this;
}

BOOL CWnd::SetForegroundWindow()
{
    if (m_pWidget == nullptr) {
        return FALSE;
    }
    m_pWidget->window()->raise();
    m_pWidget->window()->activateWindow();
    return TRUE;
}

void CWnd::BringWindowToTop()
{
    if (m_pWidget != nullptr) {
        m_pWidget->raise();
    }
}

// Shown, disabled, maximized and minimized are read from the widget each time, since Qt or the
// user can change them without passing through this class.
DWORD CWnd::GetStyle() const
{
    DWORD style = m_dwStyle & ~(WS_VISIBLE | WS_DISABLED | WS_MAXIMIZE | WS_MINIMIZE);
    if (m_pWidget != nullptr) {
        if (!m_pWidget->isHidden()) {
            style |= WS_VISIBLE;
        }
        if (m_pWidget->testAttribute(Qt::WA_ForceDisabled)) {
            style |= WS_DISABLED;
        }
        if (m_pWidget->isMaximized()) {
            style |= WS_MAXIMIZE;
        }
        if (m_pWidget->isMinimized()) {
            style |= WS_MINIMIZE;
        }
    }
    return style;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    kw::ui::requireWindowThread("CWnd::ModifyStyle");
    const DWORD before = m_dwStyle;
    m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    if (((dwRemove | dwAdd) & WS_VISIBLE) != 0) {
        ShowWindow((m_dwStyle & WS_VISIBLE) != 0 ? SW_SHOW : SW_HIDE);
    }
    if (((dwRemove | dwAdd) & WS_DISABLED) != 0) {
        EnableWindow((m_dwStyle & WS_DISABLED) == 0);
    }
    // The two bits were needed only to steer the calls above; their lasting state is in the
    // widget, where GetStyle finds it.
    m_dwStyle &= ~(WS_VISIBLE | WS_DISABLED);
    return before != m_dwStyle;
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    kw::ui::requireWindowThread("CWnd::SetRedraw");
    SendMessage(WM_SETREDRAW, bRedraw, 0);
}

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(const RECT* lpRect, BOOL)
{
    kw::ui::requireWindowThread("CWnd::InvalidateRect");
    if (m_pWidget == nullptr) {
        return;
    }
    QWidget* client = GetClientWidget();
    const QRect rect = lpRect == nullptr ? client->rect()
                                         : QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                                                 lpRect->bottom - lpRect->top);
    // The region is recorded here because Qt also paints areas that were merely uncovered;
    // PaintEvent calls the handler only for what was invalidated. The erase flag has no effect, as
    // PaintEvent clears the background in any case.
    Paint().invalid += rect;
    client->update(rect);
}

// A paint event that Qt has already scheduled still comes, but it then just copies the kept
// content without WM_PAINT.
void CWnd::ValidateRect(const RECT* lpRect)
{
    if (m_pWidget == nullptr) {
        return;
    }
    PaintState& ps = Paint();
    if (lpRect == nullptr) {
        ps.invalid = QRegion();
    } else {
        ps.invalid -=
            QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top);
    }
}

CWnd::PaintState& CWnd::Paint()
{
    if (m_paint == nullptr) {
        m_paint = std::make_unique<PaintState>();
    }
    return *m_paint;
}

// A hidden window keeps no pixels, as on Win32: it is painted afresh when it shows again, and what GetDC
// drew on it is gone.
void CWnd::ForgetPixels()
{
    if (m_paint == nullptr) {
        return;
    }
    // An empty image no longer matches the client size, which makes the next PaintEvent build a
    // new one and redraw everything.
    m_paint->content = QImage();
    const COverlaySurface& overlay = m_paint->overlay;
    m_paint->overlay.Resize(overlay.GetSize().cx, overlay.GetSize().cy, overlay.GetDpi(), overlay.GetRatio());
}

COverlaySurface* CWnd::GetOverlay()
{
    if (m_pWidget == nullptr) {
        return nullptr;
    }
    PaintState& ps = Paint();
    const CSize size = GetClientSize();
    const double ratio = GetClientWidget()->devicePixelRatioF();
    // The overlay must match the client area both in size and in pixel ratio; moving a window to a
    // screen with another scale changes only the ratio.
    if (ps.overlay.GetSize() != size || ps.overlayRatio != ratio) {
        ps.overlay.Resize(size.cx, size.cy, 96, ratio);
        ps.overlayRatio = ratio;
    }
    return &ps.overlay;
}

QPainter* CWnd::GetPaintPainter() const
{
    return m_paint != nullptr ? m_paint->painter : nullptr;
}

CRect CWnd::GetPaintRect() const
{
    if (m_paint == nullptr) {
        return CRect();
    }
    const QRect& r = m_paint->paintRect;
    // QRect's right() is the last column inside, while CRect's right edge lies one past it. Left
    // 10 and width 20 therefore give 30, not 29.
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

// The caller owns the answer and gives it back through ReleaseDC, which deletes it. A window
// without a widget gives nullptr.
CDC* CWnd::GetDC()
{
    kw::ui::requireWindowThread("CWnd::GetDC");
    return m_pWidget != nullptr ? new CClientDC(this) : nullptr;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    delete pDC;
    return 1;
}

// First has WM_PAINT bring the kept content up to date where it is invalid, then copies the
// exposed part to the screen with the overlay on top.
bool CWnd::PaintEvent(QPaintEvent* e)
{
    QWidget* client = GetClientWidget();
    PaintState& ps = Paint();
    // The content has the screen's device pixels, so that a scaled screen shows sharp lines and text.
    const double ratio = client->devicePixelRatioF();
    // At a ratio of 1.5 a client area of 301 by 200 needs 451.5 by 300 pixels, rounded to 452 by
    // 300.
    const QSize pixels = (QSizeF(client->size()) * ratio).toSize();
    if (ps.content.size() != pixels || ps.content.devicePixelRatio() != ratio) {
        // A resized window is painted afresh.
        ps.content = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, painters on the image go on using logical coordinates.
        ps.content.setDevicePixelRatio(ratio);
        ps.invalid = QRegion(client->rect());
        GetOverlay();
    }
    if (!ps.invalid.isEmpty()) {
        const QRegion region = ps.invalid;
        // Cleared before the handler runs, so that an Invalidate called from inside it is kept for
        // the next paint event.
        ps.invalid = QRegion();
        {
            QPainter painter(&ps.content);
            // The whole bounding rectangle is cleared and handed to WM_PAINT, so two small invalid
            // corners can cause everything between them to be redrawn.
            painter.fillRect(region.boundingRect(), client->palette().color(QPalette::Base));
            ps.painter = &painter;
            ps.paintRect = region.boundingRect();
            const Guard self(this);
            AfxCallWndProc(this, WM_PAINT, 0, 0);
            if (!self || m_paint == nullptr) {
                return true;
            }
            ps.painter = nullptr;
        }
        // Painting replaced those pixels: what GetDC drew there is gone, as after WM_PAINT.
        for (const QRect& r : region) {
            ps.overlay.Discard(CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
        }
    }
    QPainter painter(client);
    // The source is measured in the image's pixels: at a ratio of 1.5, an exposed 100 by 50 at 10,
    // 20 is taken from 150 by 75 at 15, 30.
    const QRectF source(QPointF(e->rect().topLeft()) * ratio, QSizeF(e->rect().size()) * ratio);
    painter.drawImage(QRectF(e->rect()), ps.content, source);
    ps.overlay.Composite(painter);
    return true;
}

void CWnd::UpdateWindow()
{
    kw::ui::requireWindowThread("CWnd::UpdateWindow");
    if (m_pWidget != nullptr && m_pWidget->isVisible()) {
        // Unlike update(), repaint() runs the paint event before it returns, which is what callers
        // of UpdateWindow count on.
        GetClientWidget()->repaint();
    }
}

void CWnd::RedrawWindow()
{
    kw::ui::requireWindowThread("CWnd::RedrawWindow");
    UpdateWindow();
}

// ---- text

void CWnd::SetWindowText(const char* lpszString)
{
    kw::ui::requireWindowThread("CWnd::SetWindowText");
    // Goes through the message, so a control that keeps its text elsewhere can handle WM_SETTEXT
    // itself.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString != nullptr ? lpszString : ""));
}

void CWnd::GetWindowText(CString& rString) const
{
    // Emptied first, so a window that does not exist gives an empty text and not what the string
    // held before.
    rString.Empty();
    if (m_hWnd != nullptr) {
        const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&rString));
    }
}

CString CWnd::GetWindowTextValue() const
{
    CString s;
    GetWindowText(s);
    return s;
}

int CWnd::GetWindowTextLength() const
{
    return GetWindowTextValue().GetLength();
}

void CWnd::ApplyWindowText()
{
    if (m_pWidget != nullptr) {
        m_pWidget->setWindowTitle(m_strText.toQString());
    }
}

// ---- geometry

CSize CWnd::GetClientSize() const
{
    const QWidget* client = GetClientWidget();
    if (client == nullptr) {
        return {};
    }
    // The window's own scroll bars lie outside its client area.
    int cx = client->width();
    int cy = client->height();
    kw::ui::subtractScrollBars(m_hWnd, cx, cy);
    return {cx, cy};
}

UINT CWnd::SizeType() const
{
    if (m_pWidget == nullptr) {
        return SIZE_RESTORED;
    }
    // Tested first, because Qt can report a window as minimized and maximized at once; minimized
    // wins.
    if (m_pWidget->isMinimized()) {
        return SIZE_MINIMIZED;
    }
    return m_pWidget->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

// The layout comes first, since it decides how much room the client area has. The size is recorded
// before the message goes out, so a resize reported while the handler runs is not announced again.
void CWnd::SendSizeMessage()
{
    LayoutNonClient();
    const CSize size = GetClientSize();
    m_lastSize = size;
    SendMessage(WM_SIZE, SizeType(), MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    kw::ui::requireWindowThread("CWnd::MoveWindow");
    if (m_pWidget == nullptr) {
        return;
    }
    m_pWidget->setGeometry(x, y, std::max(nWidth, 0), std::max(nHeight, 0));
    // Win32 sends WM_SIZE whether or not the window is visible; Qt would wait until it is shown.
    SendSizeMessage();
    // The WM_SIZE handler may have destroyed the window, so the widget is checked again.
    if (bRepaint && m_pWidget != nullptr) {
        m_pWidget->update();
    }
}

void CWnd::MoveWindow(const RECT& rect, BOOL bRepaint)
{
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags)
{
    kw::ui::requireWindowThread("CWnd::SetWindowPos");
    if (m_pWidget == nullptr) {
        return FALSE;
    }
    const QRect g = m_pWidget->geometry();
    if ((nFlags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE)) {
        const int nx = (nFlags & SWP_NOMOVE) != 0 ? g.x() : x;
        const int ny = (nFlags & SWP_NOMOVE) != 0 ? g.y() : y;
        const int ncx = (nFlags & SWP_NOSIZE) != 0 ? g.width() : cx;
        const int ncy = (nFlags & SWP_NOSIZE) != 0 ? g.height() : cy;
        // A pure move sends no WM_SIZE; any change that includes the size goes through MoveWindow,
        // with the current position filled in under SWP_NOMOVE.
        if ((nFlags & SWP_NOSIZE) != 0) {
            m_pWidget->move(nx, ny);
        } else {
            MoveWindow(nx, ny, ncx, ncy, TRUE);
        }
    }
    if ((nFlags & SWP_SHOWWINDOW) != 0) {
        // Shows without activating: SW_SHOWNA is not among the commands for which ShowWindow takes
        // the keyboard.
        ShowWindow(SW_SHOWNA);
    } else if ((nFlags & SWP_HIDEWINDOW) != 0) {
        ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    const CSize s = GetClientSize();
    *lpRect = CRect(0, 0, s.cx, s.cy);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    if (m_pWidget == nullptr) {
        *lpRect = CRect();
        return;
    }
    const QPoint topLeft = m_pWidget->mapToGlobal(QPoint(0, 0));
    *lpRect =
        CRect(topLeft.x(), topLeft.y(), topLeft.x() + m_pWidget->width(), topLeft.y() + m_pWidget->height());
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    // Without a widget the point is left as it was.
    if (const QWidget* client = GetClientWidget()) {
        const QPoint p = client->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
        *lpPoint = CPoint(p.x(), p.y());
    }
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    CPoint tl(lpRect->left, lpRect->top);
    CPoint br(lpRect->right, lpRect->bottom);
    ClientToScreen(&tl);
    ClientToScreen(&br);
    *lpRect = CRect(tl, br);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    if (const QWidget* client = GetClientWidget()) {
        const QPoint p = client->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
        *lpPoint = CPoint(p.x(), p.y());
    }
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    CPoint tl(lpRect->left, lpRect->top);
    CPoint br(lpRect->right, lpRect->bottom);
    ScreenToClient(&tl);
    ScreenToClient(&br);
    *lpRect = CRect(tl, br);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    if (m_pWidget == nullptr) {
        return;
    }
    CWnd* owner = pAlternateOwner != nullptr ? pAlternateOwner : GetOwner();
    QRect area;
    if (owner != nullptr && owner->m_pWidget != nullptr) {
        area = QRect(owner->m_pWidget->mapToGlobal(QPoint(0, 0)), owner->m_pWidget->size());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // move() places a top-level window by its frame, so the frame is what is centred.
    QRect g = m_pWidget->frameGeometry();
    g.moveCenter(area.center());
    // Never past the screen's edges: a window larger than its owner stays whole on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        // On a desktop 1920 wide starting at 0, a frame 400 wide can start at 1520 at most. One
        // 2000 wide would get -80, and the outer max brings it back to 0, so the left and top
        // edges win.
        g.moveLeft(std::max(desk.left(), std::min(g.left(), desk.right() + 1 - g.width())));
        g.moveTop(std::max(desk.top(), std::min(g.top(), desk.bottom() + 1 - g.height())));
    }
    m_pWidget->move(g.topLeft());
}

// ---- family

CWnd* CWnd::GetParent() const
{
    return m_pParent;
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    kw::ui::requireWindowThread("CWnd::SetParent");
    CWnd* old = m_pParent;
    if (old != nullptr) {
        std::erase(old->m_children, this);
    }
    m_pParent = pWndNewParent;
    if (m_pParent != nullptr) {
        m_pParent->m_children.push_back(this);
    }
    if (m_pWidget != nullptr) {
        const bool visible = !m_pWidget->isHidden();
        m_pWidget->setParent(m_pParent != nullptr ? m_pParent->GetClientWidget() : nullptr);
        // Qt hides a widget when its parent changes, so the earlier state has to be put back.
        m_pWidget->setVisible(visible);
    }
    return old;
}

CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* w = GetParent(); w != nullptr; w = w->GetParent()) {
        if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            return static_cast<CFrameWnd*>(w);
        }
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* frame = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this))
                                                          : GetParentFrame();
    while (frame != nullptr) {
        CFrameWnd* up = frame->GetParentFrame();
        if (up == nullptr) {
            break;
        }
        frame = up;
    }
    return frame;
}

CWnd* CWnd::GetTopLevelParent() const
{
    CWnd* w = const_cast<CWnd*>(this);
    // A window without WS_CHILD ends the climb even if it has a parent, because that parent is
    // merely its owner.
    while (w->GetParent() != nullptr && (w->m_dwStyle & WS_CHILD) != 0) {
        w = w->GetParent();
    }
    return w;
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    switch (nCmd) {
    case GW_CHILD:
        return m_children.empty() ? nullptr : m_children.front();
    case GW_OWNER:
        return m_pOwner;
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        if (m_pParent == nullptr) {
            return nullptr;
        }
        const auto& sibs = m_pParent->m_children;
        // The search relies on each window being in its parent's list; CreateEx and SetParent set
        // both sides together. Siblings follow the order in which they joined, not their stacking
        // on screen.
        const auto it = std::find(sibs.begin(), sibs.end(), this);
        if (nCmd == GW_HWNDFIRST) {
            return sibs.front();
        }
        if (nCmd == GW_HWNDLAST) {
            return sibs.back();
        }
        if (nCmd == GW_HWNDNEXT) {
            return it + 1 != sibs.end() ? *(it + 1) : nullptr;
        }
        return it != sibs.begin() ? *(it - 1) : nullptr;
    }
    default:
        return nullptr;
    }
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    for (CWnd* child : m_children) {
        // A child object whose window is not created, or is already destroyed, is passed over even
        // if its ID matches.
        if (static_cast<int>(child->m_nID) == nID && child->m_hWnd != nullptr) {
            return child;
        }
    }
    return nullptr;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    // Direct children are tried before any deeper level, so an ID repeated in a nested window does
    // not hide the nearer control.
    if (CWnd* direct = GetDlgItem(nID)) {
        return direct;
    }
    for (CWnd* child : m_children) {
        if (CWnd* found = child->GetDescendantWindow(nID, bOnlyPerm)) {
            return found;
        }
    }
    return nullptr;
}

int CWnd::SetDlgCtrlID(int nID)
{
    const int old = static_cast<int>(m_nID);
    m_nID = static_cast<UINT>(nID);
    return old;
}

void CWnd::DrawMenuBar()
{
    if (CFrameWnd* frame = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(this) : nullptr) {
        frame->RefreshMenuBar();
    }
}

// ---- modal loop

int CWnd::RunModalLoop(DWORD)
{
    // Calls from other programs wait for the loop's end: run now, they would act in the middle of the
    // command that opened the dialog.
    const IncomingCallGate::Hold modal;
    m_bModalLoop = true;
    // The window may be destroyed while the loop runs, so the handle serves for the check in the
    // loop and for leaving the modal state.
    const HWND self = m_hWnd;
    kw::ui::enterModal(self);
    MessageQueue& queue = MessageQueue::instance();
    // The hook is run at most once for each loop, and only if it was there when the loop began.
    bool scriptDue = AfxHasModalHook();
    while (m_bModalLoop && FromHandle(self) == this) {
        if (queue.quitPosted()) {
            // The quit message ends every loop on its way out to the program's loop.
            m_bModalLoop = false;
            break;
        }
        if (scriptDue) {
            // The script answers as the user would: once what the window's start-up posted has arrived.
            scriptDue = false;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            queue.deliverAll();
            if (m_bModalLoop && FromHandle(self) == this && !queue.quitPosted()) {
                kw::ui::runModalHook(*this);
            }
            // The script may have closed the window; going back to the loop's test first avoids
            // waiting for events that need not come.
            continue;
        }
        // With a manual clock no timer fires by itself, and without a hook nobody answers the
        // dialog, so the loop must not simply start to wait.
        if (!AfxHasModalHook() && FrameworkClock::instance().isManual()) {
            kw::ui::refuseUnansweredModal(*this);
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        queue.deliverAll();
    }
    kw::ui::leaveModal(self);
    return m_nModalResult;
}

void CWnd::EndModalLoop(int nResult)
{
    // The result is stored before the flag falls. The loop does not stop at once: it ends at its
    // next test, after the handler that called this has returned.
    m_nModalResult = nResult;
    m_bModalLoop = false;
    // Wake the loop if it is waiting for events.
    if (QCoreApplication::instance() != nullptr) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    }
}

// ---- odds and ends

UINT RegisterWindowMessage(const char* lpString)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, UINT> numbers;
    if (lpString == nullptr || *lpString == '\0') {
        return 0;
    }
    // Names compare without regard to case, as Win32's atom table does.
    std::string key(lpString);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::lock_guard lock(mutex);
    // The number is worked out from the count before the insertion: the first name gets 0xC000,
    // the second 0xC001. For a known name try_emplace keeps the old entry, so asking again gives
    // the same number.
    const auto [it, added] = numbers.try_emplace(key, static_cast<UINT>(0xC000 + numbers.size()));
    return it->second;
}

BOOL MessageBeep(UINT)
{
    // The kind of sound asked for makes no difference; Qt offers a single beep.
    QApplication::beep();
    return TRUE;
}
