// The GUI thread's posted-message queue. Messages are delivered in the order they were posted, by the
// Qt event loop (any loop, nested ones included) and by the framework clock's deliverer in tests, each
// delivery first running the messages other threads sent (SentMessages.h); after the queue drains the
// idle update runs once.
#pragma once

#include <cstdint>
#include <framework/ui/windows/WinTypes.h>

struct MSG;

namespace kw::ui {

class MessageQueue
{
public:
    static MessageQueue& instance();

    // Thread-safe.
    void post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Thread-safe: makes the loop deliver soon (a message was sent from another thread).
    void wake();
    // A timer's tick: queued unless one for this window and id is already waiting.
    void postTimer(HWND hWnd, UINT_PTR nIDEvent);
    // Drops the waiting ticks of a timer (KillTimer) or of every timer of a window (destruction).
    void dropTimer(HWND hWnd, UINT_PTR nIDEvent);
    void dropWindow(HWND hWnd);

    // GUI thread: takes the oldest message; false when none waits.
    bool take(MSG& msg);
    bool hasPending() const;

    // Dispatches one message; false when it was WM_QUIT.
    bool dispatch(const MSG& msg);
    // Delivers every waiting message (and those they post), then the idle update once when anything
    // ran. Re-entrant: a handler's nested loop keeps delivering.
    void deliverAll();
    // Marks that something happened since the last idle update.
    void noteActivity() { m_idlePending = true; }
    void runIdleIfPending();

    // The quit message, once taken, travels outward: every modal loop it meets ends, and the loop
    // that consumes it (the program's loop, or a pump that returns FALSE) clears it, so a question
    // asked afterwards waits for its answer again.
    bool quitPosted() const { return m_quit; }
    int exitCode() const { return m_exitCode; }
    void resetQuit() { m_quit = false; }

    // The program's loop: runs until the quit message arrives and consumes it; returns its code.
    int runProgramLoop();

    // Real-mode Sleep on the GUI thread: the time passes painting and serving automation calls, but
    // neither user input nor posted messages are handled, as a sleeping Win32 thread handles none.
    void sleepServing(std::uint32_t ms);

private:
    MessageQueue();
    void ensureWaker();
    bool heldBySleep() const;
    struct Impl;
    Impl* d;
    bool m_idlePending = false;
    bool m_quit = false;
    int m_exitCode = 0;
    int m_sleepModalDepth = -1; // the modal nesting that a sleep holds; -1 when none sleeps
};

} // namespace kw::ui

// Pumps one pending event: a posted message if one waits, else whatever the Qt loop has ready.
// FALSE when the quit message was taken, which consumes it (the caller re-posts it when it is a
// nested loop).
BOOL AfxPumpMessage();
// Whether a posted message or a Qt event (input, an automation call, painting) waits, without
// taking it.
BOOL AfxPeekMessage();
// Posts the quit message: the outermost loop ends with nExitCode.
void PostQuitMessage(int nExitCode);
// Delivers every waiting posted message, then the idle update.
void AfxDeliverPostedMessages();
