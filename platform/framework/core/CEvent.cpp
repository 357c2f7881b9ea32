/*
 * The set flag, the pulse counter and the waiter count share one mutex, and one condition variable
 * announces their changes. Lock sleeps until the flag is set or a pulse arrives after it began
 * waiting; a timeout gives FALSE.
 */
#include "CEvent.h"

#include <chrono>

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, const char*, void*)
    : m_manualReset(bManualReset != FALSE), m_set(bInitiallyOwn != FALSE)
{
}

// Notifies under the lock: a waiter may destroy the event as soon as its wait returns.
BOOL CEvent::SetEvent()
{
    std::lock_guard lock(m_mutex);
    m_set = true;
    m_changed.notify_all();
    return TRUE;
}

BOOL CEvent::ResetEvent()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
    return TRUE;
}

BOOL CEvent::PulseEvent()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
    if (m_waiters != 0) {
        ++m_pulses;
        m_pulseReleases = m_manualReset ? m_waiters : 1;
        m_changed.notify_all();
    }
    return TRUE;
}

BOOL CEvent::Lock(DWORD dwTimeout)
{
    std::unique_lock lock(m_mutex);
    // Ties a pulse to the threads already waiting: entering at 4, a thread is let through once a
    // pulse makes it 5, while one arriving later starts from 5 and keeps waiting.
    const unsigned long pulsesAtStart = m_pulses;
    auto released = [&] {
        if (m_set) {
            if (!m_manualReset) {
                m_set = false;
            }
            return true;
        }
        if (m_pulses != pulsesAtStart && m_pulseReleases > 0) {
            --m_pulseReleases;
            return true;
        }
        return false;
    };
    ++m_waiters;
    bool ok = true;
    if (dwTimeout == INFINITE) {
        m_changed.wait(lock, released);
    } else {
        ok = m_changed.wait_for(lock, std::chrono::milliseconds(dwTimeout), released);
    }
    --m_waiters;
    return ok ? TRUE : FALSE;
}
