// Audit records of method stores, removals, locks, cleared edit marks and restores, written in the project's
// audit trail inside the same transaction as the change, so a change is never left without its record.
#pragma once

#include <framework/core/CString.h>
#include <vector>

namespace MethodAudit {

// Action numbers of this library's method records.
enum Action
{
    kStored = 60,
    kRemoved = 61,
    kLocked = 62,
    kEditMarkCleared = 63,
    kRestored = 64
};

// The record key that finds every record of one method (all versions of a name and kind).
CString RecordKey(const CString& name, int kind);

// The method's records of version `id`, oldest first, each as one line a person reads: when, who, what
// and the comment. 0 or the database's status.
int Texts(const CString& name, int kind, quint32 id, std::vector<CString>& out);

int Record(Action action, int kind, quint32 id, const CString& name, const CString& user,
           const CString& comment);

} // namespace MethodAudit
