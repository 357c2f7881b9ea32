// The archive administration's marks on projects: a project that was worked on waits to be archived.
#pragma once

#include <framework/core/CString.h>

class SqlConnection;

class ProjectArchive
{
public:
    // Marks (or unmarks) the project, on the current context's shared session. 0, LOGON_UNKNOWN_PROJECT
    // or a status code.
    static int SetNeedsAutoArchive(const CString& project, int needs);
    // Whether the project carries the mark; false when it cannot be read.
    static bool NeedsAutoArchive(SqlConnection& shared, const CString& project);
};
