// Qt's keyboard and mouse events turned into the messages a Win32 window procedure receives. This is
// the only place that looks at Qt input for windows: windows handle WM_MOUSEMOVE, WM_KEYDOWN and the
// rest in their message maps.
#pragma once

#include <QtCore/Qt>
#include <framework/ui/windows/Input.h>
#include <functional>

class CWnd;
struct MSG;
class QEvent;
class QKeyEvent;
class QWidget;

namespace kw::ui {

// The parts of the translation that depend on nothing but the event.
UINT virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
UINT mouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// lParam of a key message: repeat count, scan code, extended bit, previous state and transition.
LPARAM keyData(const QKeyEvent& e, UINT vk, bool up);

// Prepares a new window's widgets for input (mouse moves arrive without a button held). An item view's
// (a list's or tree's) items lie on its viewport: their mouse input is the window's, as routeMouse says.
void attachInput(CWnd& wnd);
// The mouse input of `area`, a Qt widget inside the window that is no window of its own (an item view's
// viewport, a table's grid), reaches the window as its own mouse messages in its client coordinates, and
// Qt's handling of an event goes ahead only when the window passes the message to the default procedure.
void routeMouse(CWnd& wnd, QWidget* area);
// The window is going: it no longer has the focus or the capture.
void detachInput(HWND hWnd);
// Mouse and cursor events of a window's own client widget (or of an area routed to it); true when the
// window ate the event.
bool translateMouse(CWnd& wnd, QEvent* e, const QWidget* receiver = nullptr);

// While set, every keyboard and mouse message reaches the hook before anything else (a program's or a
// dialog's PreTranslateMessage, the window); an answer of true keeps it from them. The tracking loops
// (TrackingLoop.h) set it, as Win32's tracking code reads the messages before they are dispatched.
using InputHook = std::function<bool(const MSG& msg)>;
// Sets the hook; the one it replaces.
InputHook setInputHook(InputHook hook);

// The window with the keyboard focus, as Win32 knows it; set when Qt moves the focus or SetFocus does.
HWND focusHandle();
void setFocusHandle(HWND hWnd);

// The default procedure's part for input messages: answers whether the message was one, in which case
// Qt's own handling of the event goes ahead (a control types, scrolls, presses) and `result` is set.
bool defaultInput(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The shape a cursor handle stands for.
Qt::CursorShape cursorShape(HCURSOR cursor);

} // namespace kw::ui
