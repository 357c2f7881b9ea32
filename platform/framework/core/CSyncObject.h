// The base of the objects threads wait on (critical sections, mutexes, events). A wait with a time-out
// reads the wall clock: it waits for another thread, it never lets framework time pass.
#pragma once

#include "CoreTypes.h"

class CSyncObject
{
public:
    virtual ~CSyncObject() = default;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    // Waits until the object is acquired or dwTimeout milliseconds have passed; FALSE on time-out.
    virtual BOOL Lock(DWORD dwTimeout = INFINITE) = 0;
    virtual BOOL Unlock() = 0;

protected:
    CSyncObject() = default;
};
