// The posted-message queue of one worker thread: any thread posts, the worker waits for and takes its
// messages in the order they came.
#pragma once

#include <condition_variable>
#include <deque>
#include <framework/ui/windows/CWnd.h>
#include <mutex>

namespace kw::ui {

class ThreadMessageQueue
{
public:
    void post(const MSG& msg);
    // Blocks until a message waits, then takes it.
    MSG take();
    bool hasPending() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<MSG> m_queue;
};

} // namespace kw::ui
