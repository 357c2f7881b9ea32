// A project's back-up: one SQLite file holding the rows of every table of the project's schema, the
// schema's migrations, and the project's records of the shared schema (its PROJECTINFO row, options and
// policies). The file is marked with the laboratory's application id and a format version, so a restore
// can tell ours from any other SQLite file before reading it. A restore makes a new project under a name
// not in use; it is all or nothing. Both check the acting user's privilege and are audited.
#pragma once

#include <QString>
#include <framework/core/CString.h>

class ProjectContext;

namespace ProjectBackup {

constexpr int kBackupPrivilege = 3;
constexpr int kRestorePrivilege = 4;

// SQLite's application_id and user_version of a back-up file.
constexpr int kApplicationId = 0x4b574250;
constexpr int kFormatVersion = 1;

// Writes the back-up of `project` to `file` (replaced when present, only once complete). The project must
// be at this program's schema version. 0, USER_NO_PRIVILEGE, LOGON_UNKNOWN_PROJECT or a status code with
// SqlLastErrorText saying why.
int Backup(ProjectContext& acting, const CString& project, const QString& file);

// Whether `file` is a back-up this program can restore: SQL_ERR_DAMAGED for a file that is not ours or
// fails SQLite's quick check, SQL_ERR_SCHEMA_NEWER or SQL_ERR_MIGRATION_CHANGED for migrations this
// program does not know; SqlLastErrorText then says why.
int Check(const QString& file);

// Restores the back-up `file` as the new project `name`. PROJECT_EXISTS when the name is taken; on any
// failure nothing of the project remains.
int Restore(ProjectContext& acting, const QString& file, const CString& name);

} // namespace ProjectBackup
