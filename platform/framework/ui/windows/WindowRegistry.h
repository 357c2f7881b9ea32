// The live windows by handle, and the disposal of the widgets of destroyed windows. Handles are never
// reused; find is safe from any thread (windows are added, removed and disposed of on the GUI thread).
#pragma once

#include <framework/ui/windows/WinTypes.h>
#include <vector>

class CWnd;
class QWidget;

namespace kw::ui {

class WindowRegistry
{
public:
    static HWND add(CWnd* wnd);
    static void remove(HWND hWnd);
    static CWnd* find(HWND hWnd);
    // The live windows' handles in the order they were created.
    static std::vector<HWND> handles();

    // Deletes a destroyed window's widget now, or, while Qt is dispatching an event to some window,
    // right after that dispatch (Qt must not lose a widget under its own feet).
    static void disposeWidget(QWidget* widget);
    static void drainGraveyard();

    // Counts the Qt events being dispatched to windows.
    static void enterDispatch();
    static void leaveDispatch();
};

} // namespace kw::ui
