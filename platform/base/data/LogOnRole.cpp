#include <QRegularExpression>
#include <base/data/AuditHead.h>
#include <base/data/LogOnRole.h>
#include <base/data/OwnTransaction.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

namespace LogOnRole {
namespace {

int openLogOnRole(const SqlDatabaseLocation& location, std::unique_ptr<SqlConnection>& out)
{
    SqlDatabaseLocation logOn = location;
    logOn.user = Name(location);
    logOn.servicePassword.clear();
    logOn.rolePassword.Set(LogOnPassword(location).toStdString());
    return SqlConnection::Open(logOn, QString(), out);
}

// The password a role from before the login roles was given by the upgrade (the hash part of the user's
// argon2id hash), derived from the typed one with the hash's cost and salt; false for any other account.
bool pendingPassword(const SqlDatabaseLocation& location, const CString& user, const Password& password,
                     Password& out)
{
    std::unique_ptr<SqlConnection> connection;
    if (openLogOnRole(location, connection) != 0)
        return false;
    SqlCursor cursor(false, connection.get());
    if (cursor.Execute(QStringLiteral("SELECT USER_PENDING_SALT(CAST(:name AS VARCHAR))"),
                       {{"name", user.toQString()}}) != 0 ||
        cursor.Fetch() != 0 || cursor.IsNull(0))
        return false;
    static const QRegularExpression form(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=([0-9]+),t=([0-9]+),p=1\\$([A-Za-z0-9+/]+)$"));
    const QRegularExpressionMatch match = form.match(cursor.Text(0));
    if (!match.hasMatch())
        return false;
    QByteArray key;
    if (password.DeriveKey(QByteArray::fromBase64(match.captured(3).toLatin1()),
                           match.captured(2).toULongLong(), size_t(match.captured(1).toULongLong()) * 1024,
                           key) != 0)
        return false;
    QByteArray text = key.toBase64(QByteArray::OmitTrailingEquals);
    const bool set = out.Set(text.toStdString());
    Password::Wipe(text);
    Password::Wipe(key);
    return set;
}

} // namespace

QString UserRole(const SqlDatabaseLocation& location, const CString& user)
{
    return (location.database + u'.' + user.toQString()).toLower();
}

QString Name(const SqlDatabaseLocation& location)
{
    return location.database.toLower() + QStringLiteral("_logon");
}

QString LogOnPassword(const SqlDatabaseLocation& location)
{
    return location.logOnPassword.isEmpty() ? Name(location) : location.logOnPassword;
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

int Connect(const SqlDatabaseLocation& location, const CString& user, const Password& password,
            SqlDatabaseLocation& as, std::unique_ptr<SqlConnection>& out)
{
    as = ForUser(location, user, password);
    const int rc = SqlConnection::Open(as, QString(), out);
    Password pending;
    if (rc != SQL_ERR_AUTH || !pendingPassword(location, user, password, pending))
        return rc;
    as = ForUser(location, user, pending);
    return SqlConnection::Open(as, QString(), out);
}

int Refused(const SqlDatabaseLocation& location, const Refusal& refusal)
{
    std::unique_ptr<SqlConnection> connection;
    if (const int rc = openLogOnRole(location, connection); rc != 0)
        return rc;
    // The record and the trail's head are one change, as for every record.
    return InOwnTransaction(*connection, [&] {
        SqlCursor cursor(false, connection.get());
        int rc = cursor.Execute(
            QStringLiteral("SELECT RECORD_ID, RECORD_HASH, PREVIOUS_ID, PREVIOUS_HASH, RECORDS FROM "
                           "USER_LOGON_REFUSED(CAST(:name AS VARCHAR), CAST(:project AS VARCHAR), "
                           "CAST(:station AS VARCHAR), CAST(:stationtext AS VARCHAR), "
                           "CAST(:disabled AS INTEGER))"),
            {{"name", refusal.user.toQString()},
             {"project", refusal.project.toQString()},
             {"station", refusal.station.toQString()},
             {"stationtext", refusal.stationText.toQString()},
             {"disabled", refusal.disabled ? 1 : 0}});
        if (rc == 0)
            rc = cursor.Fetch();
        if (rc != 0)
            return rc == SQL_NO_DATA ? SQL_ERR_GENERAL : rc;
        // A trail without a head yet is anchored at its end by the program's next record: the log-on role
        // cannot read the trail to anchor it.
        AuditHead head;
        AuditHead::State state = AuditHead::State::Unanchored;
        rc = AuditHead::Read(*connection, head, state);
        if (rc != 0 || state == AuditHead::State::Unanchored)
            return rc;
        // A refusal that closed the account wrote its "account disabled" record after it.
        return AuditHead::Advance(*connection, quint32(cursor.Int(2)), cursor.Text(3), quint32(cursor.Int(0)),
                                  cursor.Text(1), cursor.Int(4));
    });
}

} // namespace LogOnRole
