// PostgreSQL: the laboratory user logs on as a login role of its own, "<database>.<user>" in lower case,
// with the typed password, so that the server itself checks who works. A failed attempt cannot count
// itself on a connection that was refused: a log-on role, "<database>_logon", whose only right is
// USER_LOGON_FAILED, counts it and closes the account at the site's limit. That role can do no more than
// anyone at the log-on dialog can, so its password is no secret: it is its own name.
#pragma once

#include <base/data/SqlDatabaseLocation.h>
#include <framework/core/CString.h>

namespace LogOnRole {

QString UserRole(const SqlDatabaseLocation& location, const CString& user);
QString Name(const SqlDatabaseLocation& location);
// Where `user` connects as its own role with `password`.
SqlDatabaseLocation ForUser(const SqlDatabaseLocation& location, const CString& user,
                            const Password& password);
// Counts a refused log-on of `user` through the log-on role; answers 0 or the failed call's code.
int CountFailure(const SqlDatabaseLocation& location, const CString& user);

} // namespace LogOnRole
