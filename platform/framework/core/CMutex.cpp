/*
 * Construction calls the inherited Lock when initial ownership is asked for, and ignores the other
 * arguments.
 */
#include "CMutex.h"

CMutex::CMutex(BOOL bInitiallyOwn, const char*, void*)
{
    if (bInitiallyOwn) {
        Lock();
    }
}
