// PostgreSQL: the laboratory user logs on as a login role of its own, "<database>.<user>" in lower case,
// with the typed password, so that the server itself checks who works. A failed attempt cannot count
// itself on a connection that was refused: a log-on role, "<database>_logon", whose only right is
// USER_LOGON_FAILED, counts it and closes the account at the site's limit. That role can do no more than
// anyone at the log-on dialog can; its password is the machine setting Database/LogOnPassword, by default
// the role's own name.
#pragma once

#include <base/data/SqlDatabaseLocation.h>
#include <framework/core/CString.h>
#include <memory>

class SqlConnection;

namespace LogOnRole {

QString UserRole(const SqlDatabaseLocation& location, const CString& user);
QString Name(const SqlDatabaseLocation& location);
QString LogOnPassword(const SqlDatabaseLocation& location);
// Where `user` connects as its own role with `password`.
SqlDatabaseLocation ForUser(const SqlDatabaseLocation& location, const CString& user,
                            const Password& password);
// Opens a session as `user`'s role with `password` (`as` is where it connected, for the sessions after it).
// An account from before the login roles that has yet to choose a new password connects with what the
// upgrade gave its role, derived from the same password. SQL_ERR_AUTH for a wrong password or name.
int Connect(const SqlDatabaseLocation& location, const CString& user, const Password& password,
            SqlDatabaseLocation& as, std::unique_ptr<SqlConnection>& out);
// Counts a refused log-on of `user` through the log-on role; answers 0 or the failed call's code.
int CountFailure(const SqlDatabaseLocation& location, const CString& user);

} // namespace LogOnRole
