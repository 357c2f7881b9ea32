/*
 * Carries a call from another thread to the windows' thread and its result back, through one inbox
 * shared by the process. A sender queues a shared call, wakes the message loop and sleeps until
 * the call is marked done; deliver() takes calls in order, runs the window procedure and answers.
 * Once releaseAll() has run, the inbox takes no more calls.
 */
#include "SentMessages.h"

#include "CWnd.h"
#include "MessageQueue.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace kw::ui {

namespace {

struct Call
{
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
};

struct Inbox
{
    std::mutex mutex;
    std::condition_variable answered;
    std::deque<std::shared_ptr<Call>> waiting;
    bool released = false;
};

Inbox& inbox()
{
    static Inbox box;
    return box;
}

void answer(Call& call, LRESULT result)
{
    Inbox& box = inbox();
    {
        std::lock_guard lock(box.mutex);
        call.result = result;
        call.done = true;
    }
    // Senders share one condition variable, so waking a single one could pick a sender whose call
    // is not done.
    box.answered.notify_all();
}

} // namespace

LRESULT SentMessages::send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hWnd)) {
        return 0;
    }
    auto call = std::make_shared<Call>(Call{hWnd, message, wParam, lParam});
    Inbox& box = inbox();
    {
        std::lock_guard lock(box.mutex);
        // Checked under the lock that guards the push, so no call can slip in after releaseAll()
        // has emptied the queue and wait forever.
        if (box.released) {
            return 0;
        }
        box.waiting.push_back(call);
    }
    MessageQueue::instance().wake();
    std::unique_lock lock(box.mutex);
    box.answered.wait(lock, [&] { return call->done; });
    return call->result;
}

bool SentMessages::deliver()
{
    Inbox& box = inbox();
    bool ran = false;
    for (;;) {
        std::shared_ptr<Call> call;
        {
            // The lock ends before the window procedure runs, so the procedure may itself deliver,
            // and other threads can queue meanwhile.
            std::lock_guard lock(box.mutex);
            if (box.waiting.empty()) {
                return ran;
            }
            call = std::move(box.waiting.front());
            box.waiting.pop_front();
        }
        ran = true;
        // Destroyed while the message waited: the sender gets 0, as from a window that no longer exists.
        CWnd* wnd = CWnd::FromHandle(call->hWnd);
        answer(*call, wnd != nullptr ? AfxCallWndProc(wnd, call->message, call->wParam, call->lParam) : 0);
    }
}

bool SentMessages::pending()
{
    Inbox& box = inbox();
    std::lock_guard lock(box.mutex);
    return !box.waiting.empty();
}

void SentMessages::releaseAll()
{
    Inbox& box = inbox();
    std::deque<std::shared_ptr<Call>> waiting;
    {
        std::lock_guard lock(box.mutex);
        box.released = true;
        waiting.swap(box.waiting);
    }
    // answer() locks the same mutex, so the calls are swapped out and answered after the unlock.
    for (const auto& call : waiting) {
        answer(*call, 0);
    }
}

} // namespace kw::ui
