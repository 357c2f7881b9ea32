// An event one thread sets and others wait for. An auto-reset event lets one waiter through per
// SetEvent and resets itself; a manual-reset event stays set, letting every waiter through, until
// ResetEvent.
#pragma once

#include "CSyncObject.h"

#include <condition_variable>
#include <mutex>

class CEvent : public CSyncObject
{
public:
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, const char* lpszName = nullptr,
                    void* lpsaAttribute = nullptr);

    BOOL SetEvent();
    BOOL ResetEvent();
    // Lets the threads waiting now through (one for an auto-reset event) and leaves the event reset.
    BOOL PulseEvent();

    // Waits until the event is set; an auto-reset event is reset by the wait that takes it.
    BOOL Lock(DWORD dwTimeout = INFINITE) override;
    BOOL Unlock() override { return TRUE; }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const bool m_manualReset;
    bool m_set;
    // Counts pulses so that a pulse releases the threads that were waiting when it came.
    unsigned long m_pulses = 0;
    int m_waiters = 0;
    int m_pulseReleases = 0;
};
