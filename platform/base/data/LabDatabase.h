// Creating and upgrading a laboratory database: the shared schema with its migrations, the first
// administrator, and project schemas. Used by kestrawn-admin and by tests that build a template.
#pragma once

#include <base/data/Password.h>
#include <base/data/SqlDatabaseLocation.h>
#include <framework/core/CString.h>
#include <memory>

class SqlConnection;

namespace LabDatabase {

// Creates the shared schema and applies its migrations. SQL_ERR_EXISTS when the database has one already.
int Create(const SqlDatabaseLocation& location, std::unique_ptr<SqlConnection>& shared);

// Applies pending migrations to the shared schema and to every project schema. A schema newer than this
// program, or one whose applied migration differs from the program's, is left alone (Migrations::Check).
int Upgrade(const SqlDatabaseLocation& location);

// PostgreSQL: the program's role, "<database>_runtime": the group every laboratory user's login role is a
// member of (LogOnRole), which reads everything and writes data but may only add audit and sign-off
// records, never change or remove them, and changes users only through the owner's functions. Users,
// user types, grants, projects and policies change through kestrawn-admin alone, which connects as the
// owner of the schemas.
QString RuntimeRole(const SqlDatabaseLocation& location);
// Creates the runtime role when missing with its rights on every schema, the log-on role, and makes every
// user's role a member. Without a `password` the role is a group no one logs in as; with one (letters and
// digits only) it is a login role too, for a server that connects as it. A no-op on SQLite.
int SetUpRuntimeRole(SqlConnection& owner, const QString& password = QString());
// The runtime role's rights on one schema of the owner's connection's database, when the role exists.
int GrantRuntimeRole(SqlConnection& owner, const QString& schema);

// Demonstration content for first steps and tests, in a database just created: a "Chemist" user type
// (rights 3, 4 and 39), the users "admin" (Administrator) and "chem" (Chemist, access to DEMO), the
// projects DEMO (options 1 and 5) and LOCKED (locked), and the system "LC1" on `node`. The passwords are
// the caller's; none is built in.
int CreateDemo(SqlConnection& shared, const Password& adminPassword, const Password& chemistPassword,
               const CString& node);

} // namespace LabDatabase
