// Holds one synchronisation object for a scope: whatever it locked it unlocks when it goes.
#pragma once

#include "CSyncObject.h"

class CSingleLock
{
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    // Taking a lock already held here succeeds without waiting again.
    BOOL Lock(DWORD dwTimeout = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return m_bAcquired ? TRUE : FALSE; }

private:
    CSyncObject* m_pObject;
    bool m_bAcquired = false;
};
