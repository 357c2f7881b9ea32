// PostgreSQL: the laboratory user logs on as a login role of its own, "<database>.<user>" in lower case,
// with the typed password, so that the server itself checks who works. A failed attempt cannot count
// itself on a connection that was refused: a log-on role, "<database>_logon", whose only rights are the
// functions that count it (closing the account at the site's limit) and audit it, and moving the audit
// trail's signed head past that record. That role can do no more than anyone at the log-on dialog can; its
// password is the machine setting Database/LogOnPassword, by default the role's own name.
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
// A log-on the server refused: the name typed, what it was for and from where, and whether the account
// was closed (else the password or the name was wrong).
struct Refusal
{
    CString user;
    CString project;
    CString station;
    CString stationText;
    bool disabled = false;
};
// Audits a refused log-on through the log-on role, the server writing the record, and counts a wrong
// password towards the lockout; answers 0 or the failed call's code.
int Refused(const SqlDatabaseLocation& location, const Refusal& refusal);

} // namespace LogOnRole
