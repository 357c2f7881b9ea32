#include "InputTranslation.h"

#include "CWinApp.h"
#include "CWnd.h"
#include "ExceptionBarrier.h"
#include "MessageQueue.h"
#include "WindowRegistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <array>
#include <framework/core/FrameworkClock.h>
#include <utility>

using kw::ui::MessageQueue;

namespace {

HWND g_focus = nullptr;
HWND g_capture = nullptr;
HCURSOR g_cursor = nullptr;
// The widget of the window being asked for its cursor: SetCursor shows the cursor over it.
QPointer<QWidget> g_cursorWidget;
const char* const kCursorSetProperty = "kwCursorSet";

// The key state as the last translated events left it.
std::array<bool, 256> g_keysDown{};
std::array<bool, 256> g_toggled{};
Qt::KeyboardModifiers g_modifiers;
Qt::MouseButtons g_buttons;

// Qt offers a key the receiver ignored to the receiver's ancestors; its message was already sent. A key
// from the keyboard starts at the focus widget; one sent by code is known by the event it is.
struct TranslatedKey
{
    const QKeyEvent* event = nullptr;
    int key = 0;
    QPointer<QWidget> receiver;

    bool isPropagationOf(QWidget* w, const QKeyEvent* e) const
    {
        if (e->spontaneous() && QApplication::focusWidget() != nullptr) {
            return w != QApplication::focusWidget();
        }
        return event == e && key == e->key() && !receiver.isNull() && w != receiver &&
               w->isAncestorOf(receiver);
    }
};
TranslatedKey g_lastKey;

// The message being delivered, to learn whether the window passed it to the default procedure.
struct Delivery
{
    HWND hwnd;
    UINT message;
    bool reachedDefault = false;
};
Delivery* g_delivery = nullptr;

kw::ui::InputHook g_inputHook;

// An input message as the queue would have held it: stamped with the time and where the cursor is.
MSG inputMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = h;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    const QPoint cursor = QCursor::pos();
    msg.pt = CPoint(cursor.x(), cursor.y());
    return msg;
}

// What a tracking loop takes never reaches a window.
bool hooked(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!g_inputHook) {
        return false;
    }
    MSG msg = inputMessage(h, message, wParam, lParam);
    const kw::ui::InputHook hook = g_inputHook; // the hook may end its loop and replace itself
    return kw::ui::callGuarded(&msg, [&] { return hook(msg); });
}

// Sends the message; true when the window handled it itself, so Qt's own handling must not run.
bool deliver(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message >= WM_MOUSEMOVE && message <= WM_MOUSEHWHEEL) &&
        hooked(wnd.m_hWnd, message, wParam, lParam)) {
        return true;
    }
    Delivery delivery{wnd.m_hWnd, message};
    Delivery* outer = g_delivery;
    g_delivery = &delivery;
    AfxCallWndProc(&wnd, message, wParam, lParam);
    g_delivery = outer;
    return !delivery.reachedDefault;
}

LPARAM pointParam(QPoint p)
{
    return MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y()));
}

bool isExtended(UINT vk, int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey == Qt::Key_Enter) {
        return true;
    }
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
        return !keypad;
    case VK_DIVIDE:
        return true;
    default:
        return false;
    }
}

void noteKey(UINT vk, bool up, Qt::KeyboardModifiers modifiers)
{
    g_modifiers = modifiers;
    if (vk == 0 || vk > 0xFF) {
        return;
    }
    if (!up && !g_keysDown[vk] && (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL)) {
        g_toggled[vk] = !g_toggled[vk];
    }
    g_keysDown[vk] = !up;
}

// The modifiers once the key took effect: X reports the state before the event, so a modifier's own
// press would not yet carry it and its release would still carry it.
Qt::KeyboardModifiers modifiersAfter(const QKeyEvent& e)
{
    Qt::KeyboardModifiers own;
    switch (e.key()) {
    case Qt::Key_Shift:
        own = Qt::ShiftModifier;
        break;
    case Qt::Key_Control:
        own = Qt::ControlModifier;
        break;
    case Qt::Key_Alt:
        own = Qt::AltModifier;
        break;
    default:
        return e.modifiers();
    }
    return e.type() == QEvent::KeyRelease ? e.modifiers() & ~own : e.modifiers() | own;
}

bool translateKey(CWnd& wnd, QKeyEvent& e)
{
    const bool up = e.type() == QEvent::KeyRelease;
    const UINT vk = kw::ui::virtualKey(e.key(), e.modifiers());
    const bool wasDown = vk != 0 && vk <= 0xFF && g_keysDown[vk];
    noteKey(vk, up, modifiersAfter(e));
    const LPARAM data = kw::ui::keyData(e, vk, up) | ((!up && wasDown) ? (LPARAM{1} << 30) : 0);
    // Alt combinations and F10 are system keys: they go to the menu unless the window takes them.
    const bool sys = (e.modifiers() & Qt::AltModifier) != 0 || vk == VK_F10 || vk == VK_MENU;
    const HWND h = wnd.m_hWnd;
    MessageQueue::instance().noteActivity();
    bool eaten = false;
    if (vk != 0 &&
        hooked(h, up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN), vk, data)) {
        return true;
    }
    if (vk != 0) {
        MSG msg = inputMessage(h, up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN),
                               vk, data);
        CWinApp* app = AfxGetApp();
        if (app != nullptr && kw::ui::callGuarded(&msg, [&] { return app->PreTranslateMessage(&msg); })) {
            return true;
        }
        if (CWnd::FromHandle(h) != &wnd) {
            return true;
        }
        eaten = deliver(wnd, msg.message, vk, data);
    }
    if (up) {
        return eaten;
    }
    // What TranslateMessage makes of the key: one character message per character typed.
    for (const char32_t ch : e.text().toUcs4()) {
        if (CWnd::FromHandle(h) != &wnd) {
            return true;
        }
        eaten = deliver(wnd, sys ? WM_SYSCHAR : WM_CHAR, ch, data) || eaten;
    }
    return eaten;
}

// The window whose widget is w or holds it. A popup of its own (an open menu, a combo box's list) is
// not part of the window it came from: its keys are its own.
CWnd* windowHolding(QWidget* w)
{
    CWnd* wnd = CWnd::FromWidget(w);
    if (wnd == nullptr) {
        return nullptr;
    }
    for (; w != nullptr && w != wnd->GetWidget(); w = w->parentWidget()) {
        if (w->isWindow()) {
            return nullptr;
        }
    }
    return wnd;
}

// Keys go to the window that holds Qt's focus widget, before the widget sees them.
class KeyTranslator : public QObject
{
public:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || !obj->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(obj);
        auto* key = static_cast<QKeyEvent*>(e);
        if (g_lastKey.isPropagationOf(widget, key)) {
            return false;
        }
        CWnd* wnd = windowHolding(widget);
        if (wnd == nullptr) {
            // A key for a widget no window holds (an open menu) still changes the key state, so that
            // Shift held while a menu item is chosen is seen by the command it sends.
            noteKey(kw::ui::virtualKey(key->key(), key->modifiers()), e->type() == QEvent::KeyRelease,
                    modifiersAfter(*key));
            return false;
        }
        g_lastKey = {key, key->key(), widget};
        kw::ui::WindowRegistry::enterDispatch();
        const bool eaten = translateKey(*wnd, *key);
        kw::ui::WindowRegistry::leaveDispatch();
        return eaten;
    }
};

void installTranslator()
{
    static QPointer<QObject> translator;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || !translator.isNull()) {
        return;
    }
    translator = new KeyTranslator;
    translator->setParent(app);
    app->installEventFilter(translator);
    // The focus is wherever Qt puts it, also on Qt widgets inside a window (a table's grid).
    QObject::connect(app, &QApplication::focusChanged, translator, [](QWidget*, QWidget* now) {
        if (CWnd* wnd = windowHolding(now)) {
            g_focus = wnd->m_hWnd;
        }
    });
}

UINT mouseMessage(const QMouseEvent& e)
{
    const Qt::MouseButton b = e.button();
    const int column = b == Qt::LeftButton ? 0 : b == Qt::RightButton ? 1 : b == Qt::MiddleButton ? 2 : -1;
    if (column < 0) {
        return 0;
    }
    static constexpr UINT kMessages[3][3] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
                                             {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
                                             {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK}};
    const int kind = e.type() == QEvent::MouseButtonPress     ? 0
                     : e.type() == QEvent::MouseButtonRelease ? 1
                                                              : 2;
    return kMessages[column][kind];
}

// Hands the mouse events of a widget inside a window to the window's messages.
class MouseRoute : public QObject
{
public:
    MouseRoute(CWnd& wnd, QWidget* area) : QObject(area), m_wnd(&wnd), m_area(area) {}

    bool eventFilter(QObject* obj, QEvent* e) override
    {
        CWnd* wnd = m_wnd.get();
        if (obj != m_area || wnd == nullptr || wnd->m_hWnd == nullptr) {
            return false;
        }
        switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: {
            kw::ui::WindowRegistry::enterDispatch();
            const bool eaten = kw::ui::translateMouse(*wnd, e, m_area);
            kw::ui::WindowRegistry::leaveDispatch();
            return eaten;
        }
        default:
            return false;
        }
    }

private:
    CWnd::Guard m_wnd;
    QWidget* m_area;
};

} // namespace

namespace kw::ui {

UINT virtualKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return 'A' + static_cast<UINT>(qtKey - Qt::Key_A);
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return (keypad ? VK_NUMPAD0 : UINT{'0'}) + static_cast<UINT>(qtKey - Qt::Key_0);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    }
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return keypad ? VK_MULTIPLY : UINT{'8'};
    case Qt::Key_Plus:
        return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus:
        return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period:
        return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash:
        return keypad ? VK_DIVIDE : VK_OEM_2;
    default:
        break;
    }
    // Shifted characters report the key they are on (a US layout).
    static const std::pair<int, UINT> kKeys[] = {
        {Qt::Key_Backspace, VK_BACK},
        {Qt::Key_Tab, VK_TAB},
        {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Clear, VK_CLEAR},
        {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL},
        {Qt::Key_Alt, VK_MENU},
        {Qt::Key_Pause, VK_PAUSE},
        {Qt::Key_CapsLock, VK_CAPITAL},
        {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE},
        {Qt::Key_PageUp, VK_PRIOR},
        {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_End, VK_END},
        {Qt::Key_Home, VK_HOME},
        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},
        {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Print, VK_SNAPSHOT},
        {Qt::Key_Insert, VK_INSERT},
        {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_Help, VK_HELP},
        {Qt::Key_Menu, VK_APPS},
        {Qt::Key_NumLock, VK_NUMLOCK},
        {Qt::Key_ScrollLock, VK_SCROLL},
        {Qt::Key_Exclam, '1'},
        {Qt::Key_At, '2'},
        {Qt::Key_NumberSign, '3'},
        {Qt::Key_Dollar, '4'},
        {Qt::Key_Percent, '5'},
        {Qt::Key_AsciiCircum, '6'},
        {Qt::Key_Ampersand, '7'},
        {Qt::Key_ParenLeft, '9'},
        {Qt::Key_ParenRight, '0'},
        {Qt::Key_Semicolon, VK_OEM_1},
        {Qt::Key_Colon, VK_OEM_1},
        {Qt::Key_Equal, VK_OEM_PLUS},
        {Qt::Key_Comma, VK_OEM_COMMA},
        {Qt::Key_Less, VK_OEM_COMMA},
        {Qt::Key_Underscore, VK_OEM_MINUS},
        {Qt::Key_Greater, VK_OEM_PERIOD},
        {Qt::Key_Question, VK_OEM_2},
        {Qt::Key_QuoteLeft, VK_OEM_3},
        {Qt::Key_AsciiTilde, VK_OEM_3},
        {Qt::Key_BracketLeft, VK_OEM_4},
        {Qt::Key_BraceLeft, VK_OEM_4},
        {Qt::Key_Backslash, VK_OEM_5},
        {Qt::Key_Bar, VK_OEM_5},
        {Qt::Key_BracketRight, VK_OEM_6},
        {Qt::Key_BraceRight, VK_OEM_6},
        {Qt::Key_Apostrophe, VK_OEM_7},
        {Qt::Key_QuoteDbl, VK_OEM_7},
    };
    for (const auto& [key, vk] : kKeys) {
        if (key == qtKey) {
            return vk;
        }
    }
    return 0;
}

UINT mouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT state = 0;
    if (buttons & Qt::LeftButton) {
        state |= MK_LBUTTON;
    }
    if (buttons & Qt::RightButton) {
        state |= MK_RBUTTON;
    }
    if (buttons & Qt::MiddleButton) {
        state |= MK_MBUTTON;
    }
    if (modifiers & Qt::ShiftModifier) {
        state |= MK_SHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        state |= MK_CONTROL;
    }
    return state;
}

LPARAM keyData(const QKeyEvent& e, UINT vk, bool up)
{
    DWORD data = up ? 1u : static_cast<DWORD>(std::max(e.count(), 1)) & 0xFFFFu;
    // X11 key codes are the PC scan codes plus 8.
    if (e.nativeScanCode() > 8) {
        data |= ((e.nativeScanCode() - 8) & 0xFFu) << 16;
    }
    if (isExtended(vk, e.key(), e.modifiers())) {
        data |= 1u << 24;
    }
    if (e.modifiers() & Qt::AltModifier) {
        data |= 1u << 29;
    }
    if (up || e.isAutoRepeat()) {
        data |= 1u << 30;
    }
    if (up) {
        data |= 1u << 31;
    }
    return static_cast<LPARAM>(data);
}

void attachInput(CWnd& wnd)
{
    installTranslator();
    // Win32 reports every move over a window, not only while a button is held, and only to the window
    // under the mouse: a child's mouse messages never reach its parent.
    if (QWidget* client = wnd.GetClientWidget()) {
        client->setMouseTracking(true);
        client->setAttribute(Qt::WA_NoMousePropagation);
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(wnd.GetWidget())) {
        routeMouse(wnd, view->viewport());
    }
}

void routeMouse(CWnd& wnd, QWidget* area)
{
    area->setMouseTracking(true);
    area->setAttribute(Qt::WA_NoMousePropagation);
    area->installEventFilter(new MouseRoute(wnd, area));
}

void detachInput(HWND hWnd)
{
    if (g_focus == hWnd) {
        g_focus = nullptr;
    }
    if (g_capture == hWnd) {
        g_capture = nullptr;
        if (QWidget* grabber = QWidget::mouseGrabber()) {
            grabber->releaseMouse();
        }
    }
}

InputHook setInputHook(InputHook hook)
{
    return std::exchange(g_inputHook, std::move(hook));
}

HWND focusHandle()
{
    return g_focus;
}

void setFocusHandle(HWND hWnd)
{
    g_focus = hWnd;
}

bool translateMouse(CWnd& wnd, QEvent* e, const QWidget* receiver)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::Wheel) {
        return false;
    }
    auto* pointer = static_cast<QSinglePointEvent*>(e);
    g_modifiers = pointer->modifiers();
    g_buttons = pointer->buttons();
    const QPoint global = pointer->globalPosition().toPoint();
    MessageQueue::instance().noteActivity();

    // While a window has the capture, every mouse message is its own, in its own coordinates.
    CWnd* target = &wnd;
    if (CWnd* capture = CWnd::FromHandle(g_capture); capture != nullptr && capture != &wnd) {
        target = capture;
    }
    QWidget* client = target->GetClientWidget();
    const bool own = target == &wnd && (receiver == nullptr || receiver == client);
    const QPoint at = own ? pointer->position().toPoint() : client->mapFromGlobal(global);
    const UINT keys = mouseKeyState(g_buttons, g_modifiers);
    const HWND h = target->m_hWnd;

    if (type == QEvent::Wheel) {
        const QPoint delta = static_cast<QWheelEvent*>(e)->angleDelta();
        bool eaten = false;
        if (delta.y() != 0) {
            eaten = deliver(*target, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta.y())),
                            pointParam(global));
        }
        // Qt counts a wheel turned to the left as positive; Win32 to the right.
        if (delta.x() != 0 && CWnd::FromHandle(h) == target) {
            eaten = deliver(*target, WM_MOUSEHWHEEL, MAKEWPARAM(keys, static_cast<WORD>(-delta.x())),
                            pointParam(global)) ||
                    eaten;
        }
        return eaten || target != &wnd;
    }

    const UINT message =
        type == QEvent::MouseMove ? WM_MOUSEMOVE : mouseMessage(*static_cast<QMouseEvent*>(e));
    if (message == 0) {
        return false;
    }
    if (g_capture == nullptr && (message == WM_MOUSEMOVE || type == QEvent::MouseButtonPress)) {
        g_cursorWidget = client;
        deliver(*target, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, message));
        if (CWnd::FromHandle(h) != target) {
            return true;
        }
    }
    const bool eaten = deliver(*target, message, keys, pointParam(at));
    return eaten || target != &wnd;
}

bool defaultInput(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const bool input = (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
                       (message >= WM_MOUSEMOVE && message <= WM_MOUSEHWHEEL) || message == WM_SETCURSOR;
    if (!input) {
        return false;
    }
    if (g_delivery != nullptr && g_delivery->hwnd == wnd.m_hWnd && g_delivery->message == message) {
        g_delivery->reachedDefault = true;
    }
    result = 0;
    if (message != WM_SETCURSOR) {
        return true;
    }
    // A child window's parent decides first; otherwise the window shows its own cursor again.
    if (CWnd* parent = wnd.GetParent(); parent != nullptr && (wnd.GetStyle() & WS_CHILD) != 0 &&
                                        parent->SendMessage(WM_SETCURSOR, wParam, lParam) != 0) {
        result = TRUE;
        return true;
    }
    if (QWidget* widget = g_cursorWidget.data();
        widget != nullptr && widget->property(kCursorSetProperty).toBool()) {
        widget->unsetCursor();
        widget->setProperty(kCursorSetProperty, false);
    }
    return true;
}

Qt::CursorShape cursorShape(HCURSOR cursor)
{
    return cursor == nullptr ? Qt::BlankCursor
                             : static_cast<Qt::CursorShape>(reinterpret_cast<std::uintptr_t>(cursor) - 1);
}

} // namespace kw::ui

// ---- the Win32 calls

CWnd* CWnd::SetCapture()
{
    CWnd* previous = FromHandle(g_capture);
    if (previous == this || m_hWnd == nullptr) {
        return previous;
    }
    g_capture = m_hWnd;
    if (previous != nullptr) {
        AfxCallWndProc(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    }
    // Qt already keeps a pressed button's moves with the widget; a grab also keeps the rest.
    if (QWidget* client = GetClientWidget();
        client != nullptr && client->isVisible() && g_capture == m_hWnd) {
        client->grabMouse();
    }
    return previous;
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(g_capture);
}

HWND GetCapture()
{
    return CWnd::GetCapture() != nullptr ? g_capture : nullptr;
}

BOOL ReleaseCapture()
{
    CWnd* previous = CWnd::FromHandle(g_capture);
    g_capture = nullptr;
    if (previous == nullptr) {
        return TRUE;
    }
    if (QWidget* client = previous->GetClientWidget();
        client != nullptr && QWidget::mouseGrabber() == client) {
        client->releaseMouse();
    }
    AfxCallWndProc(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

namespace {

short keyState(int vk, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    bool down = false;
    switch (vk) {
    case VK_SHIFT:
        down = (modifiers & Qt::ShiftModifier) != 0;
        break;
    case VK_CONTROL:
        down = (modifiers & Qt::ControlModifier) != 0;
        break;
    case VK_MENU:
        down = (modifiers & Qt::AltModifier) != 0;
        break;
    case VK_LBUTTON:
        down = (buttons & Qt::LeftButton) != 0;
        break;
    case VK_RBUTTON:
        down = (buttons & Qt::RightButton) != 0;
        break;
    case VK_MBUTTON:
        down = (buttons & Qt::MiddleButton) != 0;
        break;
    default:
        down = vk > 0 && vk <= 0xFF && g_keysDown[static_cast<size_t>(vk)];
        break;
    }
    const bool toggled = vk > 0 && vk <= 0xFF && g_toggled[static_cast<size_t>(vk)];
    return static_cast<short>((down ? 0x8000 : 0) | (toggled ? 1 : 0));
}

} // namespace

short GetKeyState(int nVirtKey)
{
    // The state as of the input being handled now.
    return keyState(nVirtKey, g_modifiers, g_buttons);
}

short GetAsyncKeyState(int vKey)
{
    const short state = keyState(vKey, QGuiApplication::queryKeyboardModifiers() | g_modifiers,
                                 QGuiApplication::mouseButtons() | g_buttons);
    return static_cast<short>(state & 0x8000);
}

HCURSOR LoadCursor(const void*, UINT nIDCursor)
{
    static const std::pair<UINT, Qt::CursorShape> kCursors[] = {
        {IDC_ARROW, Qt::ArrowCursor},        {IDC_IBEAM, Qt::IBeamCursor},
        {IDC_WAIT, Qt::WaitCursor},          {IDC_CROSS, Qt::CrossCursor},
        {IDC_SIZENWSE, Qt::SizeFDiagCursor}, {IDC_SIZENESW, Qt::SizeBDiagCursor},
        {IDC_SIZEWE, Qt::SizeHorCursor},     {IDC_SIZENS, Qt::SizeVerCursor},
        {IDC_SIZEALL, Qt::SizeAllCursor},    {IDC_NO, Qt::ForbiddenCursor},
        {IDC_HAND, Qt::PointingHandCursor},
    };
    for (const auto& [id, shape] : kCursors) {
        if (id == nIDCursor) {
            return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(shape) + 1);
        }
    }
    return nullptr;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    const HCURSOR previous = g_cursor;
    g_cursor = hCursor;
    QWidget* widget = g_cursorWidget.data();
    if (CWnd* capture = CWnd::FromHandle(g_capture)) {
        widget = capture->GetClientWidget();
    }
    if (widget != nullptr) {
        widget->setCursor(kw::ui::cursorShape(hCursor));
        widget->setProperty(kCursorSetProperty, true);
    }
    return previous;
}

HCURSOR GetCursor()
{
    return g_cursor;
}

BOOL GetCursorPos(POINT* lpPoint)
{
    const QPoint p = QCursor::pos();
    *lpPoint = CPoint(p.x(), p.y());
    return TRUE;
}

// ---- default input handlers

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}
UINT CWnd::OnGetDlgCode()
{
    return static_cast<UINT>(Default());
}
