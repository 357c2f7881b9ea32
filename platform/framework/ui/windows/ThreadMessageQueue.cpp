/*
 * Passes messages from posting threads to a worker through a deque under one mutex; take() tests
 * the queue again after each wakeup, so a spurious one returns nothing.
 */
#include "ThreadMessageQueue.h"

namespace kw::ui {

void ThreadMessageQueue::post(const MSG& msg)
{
    std::lock_guard lock(m_mutex);
    m_queue.push_back(msg);
    m_posted.notify_one();
}

MSG ThreadMessageQueue::take()
{
    std::unique_lock lock(m_mutex);
    m_posted.wait(lock, [this] { return !m_queue.empty(); });
    const MSG msg = m_queue.front();
    m_queue.pop_front();
    return msg;
}

bool ThreadMessageQueue::hasPending() const
{
    std::lock_guard lock(m_mutex);
    return !m_queue.empty();
}

} // namespace kw::ui
