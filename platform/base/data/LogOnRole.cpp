#include <base/data/LogOnRole.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

namespace LogOnRole {

QString UserRole(const SqlDatabaseLocation& location, const CString& user)
{
    return (location.database + u'.' + user.toQString()).toLower();
}

QString Name(const SqlDatabaseLocation& location)
{
    return location.database.toLower() + QStringLiteral("_logon");
}

SqlDatabaseLocation ForUser(const SqlDatabaseLocation& location, const CString& user,
                            const Password& password)
{
    SqlDatabaseLocation out = location;
    out.user = UserRole(location, user);
    out.userRoles = true;
    out.servicePassword.clear();
    out.rolePassword = password;
    return out;
}

int CountFailure(const SqlDatabaseLocation& location, const CString& user)
{
    SqlDatabaseLocation logOn = location;
    logOn.user = Name(location);
    logOn.servicePassword.clear();
    logOn.rolePassword.Set(logOn.user.toStdString());
    std::unique_ptr<SqlConnection> connection;
    int rc = SqlConnection::Open(logOn, QString(), connection);
    if (rc != 0)
        return rc;
    SqlCursor cursor(false, connection.get());
    rc = cursor.Execute(QStringLiteral("SELECT USER_LOGON_FAILED(CAST(:name AS VARCHAR))"),
                        {{"name", user.toQString()}});
    if (rc != 0) {
        connection->Rollback();
        return rc;
    }
    return connection->Commit();
}

} // namespace LogOnRole
