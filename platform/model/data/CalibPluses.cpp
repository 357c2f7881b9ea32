/*
 * Scans entries in order for a method pointer; restarting one past the last hit finds that
 * method's further entries.
 */
#include <framework/core/Exceptions.h>
#include <model/data/CalibPluses.h>

bool CalibPluses::Find(const ProcMeth* method, int* index, int start) const
{
    if (start < 0)
        AfxThrowInvalidArgException();
    for (int i = start; i < GetSize(); ++i) {
        if (GetAt(i)->GetProcMeth() == method) {
            if (index != nullptr)
                *index = i;
            return true;
        }
    }
    return false;
}
