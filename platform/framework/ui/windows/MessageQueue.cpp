#include "MessageQueue.h"

#include "CWinApp.h"
#include "CWinThread.h"
#include "CWnd.h"
#include "ExceptionBarrier.h"
#include "OwnedWindows.h"
#include "QtEventsPending.h"
#include "SentMessages.h"
#include "WindowRegistry.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <deque>
#include <framework/core/FrameworkClock.h>
#include <framework/core/RealSleep.h>
#include <mutex>
#include <set>
#include <utility>

namespace kw::ui {

namespace {

// Receives the wake-up event that makes the Qt loop (outer or nested) deliver the queue.
class Waker : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User) {
            return QObject::event(e);
        }
        MessageQueue::instance().deliverAll();
        return true;
    }
};

// The loop that AfxWinMain runs; the quit message ends it.
QEventLoop* g_programLoop = nullptr;

} // namespace

struct MessageQueue::Impl
{
    mutable std::mutex mutex;
    std::deque<MSG> queue;
    std::set<std::pair<HWND, UINT_PTR>> waitingTicks;
    Waker* waker = nullptr;
    bool wakePending = false;

    // Caller holds the mutex.
    void wakeLocked()
    {
        if (wakePending || waker == nullptr) {
            return;
        }
        wakePending = true;
        QCoreApplication::postEvent(waker, new QEvent(QEvent::User));
    }
};

MessageQueue& MessageQueue::instance()
{
    static MessageQueue queue;
    return queue;
}

MessageQueue::MessageQueue() : d(new Impl)
{
    ensureWaker();
    FrameworkClock::instance().setDeliverer([] {
        QCoreApplication::sendPostedEvents();
        MessageQueue::instance().deliverAll();
    });
    SetRealSleeper([](std::uint32_t ms) { MessageQueue::instance().sleepServing(ms); });
}

void MessageQueue::ensureWaker()
{
    QCoreApplication* app = QCoreApplication::instance();
    std::lock_guard lock(d->mutex);
    // A queue made before the application object gets its wake-up target once there is one.
    if (d->waker != nullptr || app == nullptr) {
        return;
    }
    d->waker = new Waker;
    d->waker->moveToThread(app->thread());
    QObject::connect(app, &QObject::destroyed, [this] {
        {
            std::lock_guard relock(d->mutex);
            delete d->waker;
            d->waker = nullptr;
            d->wakePending = false;
        }
        // No loop will deliver again: a thread waiting on a sent message must not wait for ever.
        SentMessages::releaseAll();
    });
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread())) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, d->waker,
                         [this] { runIdleIfPending(); });
    }
    if (!d->queue.empty() || SentMessages::pending()) {
        d->wakeLocked();
    }
}

void MessageQueue::wake()
{
    ensureWaker();
    std::lock_guard lock(d->mutex);
    d->wakeLocked();
}

void MessageQueue::post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    ensureWaker();
    std::lock_guard lock(d->mutex);
    d->queue.push_back(msg);
    d->wakeLocked();
}

void MessageQueue::postTimer(HWND hWnd, UINT_PTR nIDEvent)
{
    {
        std::lock_guard lock(d->mutex);
        if (!d->waitingTicks.insert({hWnd, nIDEvent}).second) {
            return;
        }
    }
    post(hWnd, WM_TIMER, nIDEvent, 0);
}

void MessageQueue::dropTimer(HWND hWnd, UINT_PTR nIDEvent)
{
    std::lock_guard lock(d->mutex);
    if (d->waitingTicks.erase({hWnd, nIDEvent}) == 0) {
        return;
    }
    std::erase_if(d->queue, [&](const MSG& m) {
        return m.hwnd == hWnd && m.message == WM_TIMER && m.wParam == nIDEvent;
    });
}

void MessageQueue::dropWindow(HWND hWnd)
{
    std::lock_guard lock(d->mutex);
    std::erase_if(d->queue, [&](const MSG& m) { return m.hwnd == hWnd; });
    std::erase_if(d->waitingTicks, [&](const auto& t) { return t.first == hWnd; });
}

bool MessageQueue::take(MSG& msg)
{
    std::lock_guard lock(d->mutex);
    d->wakePending = false;
    if (d->queue.empty()) {
        return false;
    }
    msg = d->queue.front();
    d->queue.pop_front();
    if (msg.message == WM_TIMER) {
        // From here on a new tick may wait again, so a loop opened by this tick's handler receives it.
        d->waitingTicks.erase({msg.hwnd, static_cast<UINT_PTR>(msg.wParam)});
    }
    if (!d->queue.empty()) {
        d->wakeLocked();
    }
    return true;
}

bool MessageQueue::hasPending() const
{
    std::lock_guard lock(d->mutex);
    return !d->queue.empty();
}

bool MessageQueue::dispatch(const MSG& msg)
{
    if (msg.message == WM_QUIT) {
        m_quit = true;
        m_exitCode = static_cast<int>(msg.wParam);
        // Only the program's loop ends: QCoreApplication::exit would also end every Qt loop started
        // later (an outgoing automation call's wait) before it had waited.
        if (g_programLoop != nullptr) {
            g_programLoop->exit(m_exitCode);
        }
        return false;
    }
    if (msg.hwnd != nullptr && CWnd::FromHandle(msg.hwnd) == nullptr) {
        return true; // posted by another thread while the window was being destroyed
    }
    m_idlePending = true;
    MSG copy = msg;
    if (CWinApp* app = AfxGetApp();
        app != nullptr && callGuarded(&copy, [&] { return app->PreTranslateMessage(&copy); })) {
        return true;
    }
    if (CWnd* wnd = CWnd::FromHandle(msg.hwnd)) {
        AfxCallWndProc(wnd, msg.message, msg.wParam, msg.lParam);
    }
    return true;
}

void MessageQueue::deliverAll()
{
    if (heldBySleep()) {
        return; // sleepServing wakes the delivery again when it ends
    }
    MSG msg;
    for (;;) {
        {
            // A message sent from now on wakes the loop again; one sent before is delivered below.
            std::lock_guard lock(d->mutex);
            d->wakePending = false;
        }
        // Sent messages go first, as Win32 delivers them before the posted ones.
        if (SentMessages::deliver()) {
            m_idlePending = true;
        }
        if (!take(msg) || !dispatch(msg)) {
            break;
        }
    }
    WindowRegistry::drainGraveyard();
    runIdleIfPending();
}

void MessageQueue::runIdleIfPending()
{
    if (!m_idlePending || heldBySleep()) {
        return;
    }
    m_idlePending = false;
    if (CWinApp* app = AfxGetApp()) {
        callGuarded(nullptr, [&] { return app->OnIdle(0); });
    }
}

bool MessageQueue::heldBySleep() const
{
    // A modal loop opened inside the sleep (a dialog that a served automation call shows) delivers
    // its messages as any loop does.
    return m_sleepModalDepth >= 0 && static_cast<int>(runningModalCount()) == m_sleepModalDepth;
}

int MessageQueue::runProgramLoop()
{
    deliverAll();
    if (!m_quit) {
        QEventLoop loop;
        g_programLoop = &loop;
        loop.exec();
        g_programLoop = nullptr;
    }
    m_quit = false;
    return m_exitCode;
}

void MessageQueue::sleepServing(std::uint32_t ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Wakes the wait below at the deadline.
    QTimer alarm;
    alarm.setSingleShot(true);
    alarm.start(static_cast<int>(ms));
    const int outerSleep = m_sleepModalDepth;
    m_sleepModalDepth = static_cast<int>(runningModalCount());
    while (std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    m_sleepModalDepth = outerSleep;
    std::lock_guard lock(d->mutex);
    // A wake-up that arrived during the sleep was swallowed: the queue is woken again.
    d->wakePending = false;
    if (!d->queue.empty() || SentMessages::pending()) {
        d->wakeLocked();
    }
}

} // namespace kw::ui

using kw::ui::MessageQueue;

BOOL AfxPumpMessage()
{
    // A worker thread pumps its own queue, never the GUI thread's.
    if (CWinThread* thread = AfxGetThread()) {
        return thread->PumpMessage();
    }
    MessageQueue& queue = MessageQueue::instance();
    MSG msg;
    if (kw::ui::SentMessages::deliver()) {
        queue.noteActivity();
    } else if (queue.take(msg)) {
        queue.dispatch(msg);
    } else {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        kw::ui::WindowRegistry::drainGraveyard();
    }
    if (queue.quitPosted()) {
        queue.resetQuit();
        return FALSE;
    }
    return TRUE;
}

BOOL AfxPeekMessage()
{
    if (CWinThread* thread = AfxGetThread()) {
        return thread->HasPendingMessage();
    }
    return MessageQueue::instance().hasPending() || kw::ui::SentMessages::pending() ||
                   kw::ui::qtEventsPending()
               ? TRUE
               : FALSE;
}

void PostQuitMessage(int nExitCode)
{
    if (CWinThread* thread = AfxGetThread()) {
        thread->PostThreadMessage(WM_QUIT, static_cast<WPARAM>(nExitCode), 0);
        return;
    }
    MessageQueue::instance().post(nullptr, WM_QUIT, static_cast<WPARAM>(nExitCode), 0);
}

void AfxDeliverPostedMessages()
{
    MessageQueue::instance().deliverAll();
}
