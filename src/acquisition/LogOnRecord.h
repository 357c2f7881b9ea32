// The workstation's log-on and log-off records (audit actions 154 and 155). They go to the shared
// schema's trail through the user's own authenticated session on it, never through an anonymous one.
#pragma once

#include <framework/core/CString.h>

// Where the user works: the computer, or "computer*client*" for a remote session.
CString AuditStationText();
// Writes the record of `action`; 0, or why it could not (nobody logged on, a database code).
int WriteLogOnRecord(int action);
