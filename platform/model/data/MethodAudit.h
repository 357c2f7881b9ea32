// Audit records of method stores and removals, written in the project's audit trail inside the same
// transaction as the change, so a change is never left without its record.
#pragma once

#include <framework/core/CString.h>

namespace MethodAudit {

// Action numbers of this library's method records.
enum Action
{
    kStored = 60,
    kRemoved = 61
};

// The record key that finds every record of one method (all versions of a name and kind).
CString RecordKey(const CString& name, int kind);

int Record(Action action, int kind, quint32 id, const CString& name, const CString& user,
           const CString& comment);

} // namespace MethodAudit
