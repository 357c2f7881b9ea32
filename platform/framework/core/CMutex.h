// A mutex. Names and security attributes exist for source compatibility: the lock serves the threads of
// this process only. One created with bInitiallyOwn belongs to the creating thread.
#pragma once

#include "RecursiveLockObject.h"

class CMutex : public RecursiveLockObject
{
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, const char* lpszName = nullptr,
                    void* lpsaAttribute = nullptr);
};
