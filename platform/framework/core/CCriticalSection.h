// A lock for the threads of this process, such as the one report lock held around report generation.
#pragma once

#include "RecursiveLockObject.h"

class CCriticalSection : public RecursiveLockObject
{
public:
    CCriticalSection() = default;
};
