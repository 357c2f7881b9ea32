/*
 * Implements a lock that its owning thread may take repeatedly: each successful Lock needs its own
 * Unlock before a waiting thread can get in.
 */
#include "RecursiveLockObject.h"

#include <chrono>

BOOL RecursiveLockObject::Lock(DWORD dwTimeout)
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    if (m_count != 0 && m_owner == self) {
        ++m_count;
        return TRUE;
    }
    auto isFree = [this] { return m_count == 0; };
    // A timeout of 0 tests once without waiting.
    if (dwTimeout == INFINITE) {
        m_released.wait(lock, isFree);
    } else if (!m_released.wait_for(lock, std::chrono::milliseconds(dwTimeout), isFree)) {
        return FALSE;
    }
    m_owner = self;
    m_count = 1;
    return TRUE;
}

BOOL RecursiveLockObject::Unlock()
{
    std::lock_guard lock(m_mutex);
    // A thread that does not hold the lock gets FALSE and changes nothing.
    if (m_count == 0 || m_owner != std::this_thread::get_id()) {
        return FALSE;
    }
    if (--m_count == 0) {
        m_owner = std::thread::id();
        m_released.notify_one();
    }
    return TRUE;
}
