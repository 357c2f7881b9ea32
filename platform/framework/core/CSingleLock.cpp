/*
 * Remembers whether this holder acquired the object, so that the destructor releases nothing it
 * did not lock itself.
 */
#include "CSingleLock.h"

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock) : m_pObject(pObject)
{
    if (bInitialLock) {
        Lock();
    }
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD dwTimeout)
{
    if (m_bAcquired) {
        return TRUE;
    }
    // A null object leaves the flag false, so Unlock never reaches through the null pointer.
    m_bAcquired = m_pObject != nullptr && m_pObject->Lock(dwTimeout);
    return m_bAcquired ? TRUE : FALSE;
}

BOOL CSingleLock::Unlock()
{
    if (m_bAcquired) {
        m_pObject->Unlock();
        m_bAcquired = false;
    }
    return TRUE;
}
