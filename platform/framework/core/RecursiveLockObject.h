// A lock that its owning thread may take again (as Win32 critical sections and mutexes allow); it is
// free once every Lock has its Unlock. Built on a plain mutex and condition variable, which every
// thread checker understands.
#pragma once

#include "CSyncObject.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class RecursiveLockObject : public CSyncObject
{
public:
    BOOL Lock(DWORD dwTimeout = INFINITE) override;
    // FALSE when the calling thread does not hold the lock.
    BOOL Unlock() override;

protected:
    RecursiveLockObject() = default;

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::thread::id m_owner;
    unsigned int m_count = 0;
};
