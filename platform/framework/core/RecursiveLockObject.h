// A lock that its owning thread may take again (as Win32 critical sections and mutexes allow); it is
// free once every Lock has its Unlock.
#pragma once

#include "CSyncObject.h"

#include <mutex>

class RecursiveLockObject : public CSyncObject
{
public:
    BOOL Lock(DWORD dwTimeout = INFINITE) override;
    BOOL Unlock() override;

protected:
    RecursiveLockObject() = default;

private:
    std::recursive_timed_mutex m_mutex;
};
