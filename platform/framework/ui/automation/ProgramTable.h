// The one table of the programs that callers reach by name: which running-object-table names each
// program serves and which executable starts it.
#pragma once

#include <framework/core/CString.h>
#include <optional>

class QString;

namespace automation {

struct ProgramInfo
{
    const char* program;    // the program's own name ("Kestrawn", "Merivane", "Druscan", ...)
    const char* tableName;  // the name callers connect to; ends with ":" when a system name follows
    const char* executable; // file name of the executable
};

namespace ProgramTable {

// The entry whose table name is `name` (after the "Drummelin:" alias), or whose prefix it starts with.
std::optional<ProgramInfo> Find(const CString& name);

// The executable to start for a program: the path in the setting "Automation/Programs/<program>" when
// one is set, else the executable next to this program. Empty when none exists.
QString ExecutablePath(const ProgramInfo& program);

} // namespace ProgramTable
} // namespace automation
