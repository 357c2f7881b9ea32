// Messages sent to a window from another thread. As in Win32, the window procedure runs on the window's
// thread while the sender waits for its result: the message waits here until a loop of the windows' thread
// delivers messages (the program's loop, a modal loop, the framework clock's deliverer in tests), which runs
// the messages sent before the ones posted. A sleeping windows' thread runs none, as a sleeping Win32 thread
// does not.
#pragma once

#include <framework/ui/windows/WinTypes.h>

namespace kw::ui {

class SentMessages
{
public:
    // From another thread: waits until the window's thread has run the message and answers its result;
    // 0 when the window is gone by then, or once the application has ended.
    static LRESULT send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // On the windows' thread: runs every message waiting, those sent meanwhile included; true when any ran.
    static bool deliver();
    static bool pending();
    // The application ends: waiting senders get 0, and later ones at once.
    static void releaseAll();
};

} // namespace kw::ui
