#include <QRegularExpression>
#include <base/data/LabDatabase.h>
#include <base/data/LogOnRole.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>

namespace LabDatabase {
namespace {

// Tables of the shared schema the program reads but only kestrawn-admin changes.
const QStringList kAdministered = {QStringLiteral("USERS"),           QStringLiteral("USERTYPES"),
                                   QStringLiteral("USERTYPEPRIVS"),   QStringLiteral("USERPROJECTS"),
                                   QStringLiteral("PROJECTINFO"),     QStringLiteral("PROJECTOPTIONS"),
                                   QStringLiteral("PROJECTPOLICIES"), QStringLiteral("SYSPOLICIES")};
// The columns of USERS the program changes (failure counts, the lockout, a changed password), once
// granted to its role and now only through the owner's functions.
const QString kUserColumns =
    QStringLiteral("FAILEDLOGONS, FAILEDSIGNOFFS, DISABLED, PWHASH, PWCHANGED, FORCENEWPW");
const QString kReadableUserColumns = QStringLiteral(
    "ID, NAME, FULLNAME, USERTEXT2, USERTYPE_ID, PWCHANGED, FORCENEWPW, DISABLED, FAILEDLOGONS, "
    "FAILEDSIGNOFFS, LOCALAUTH, CREATED");
const QStringList kUserFunctions = {QStringLiteral("SESSIONTICKET_ISSUE(BIGINT, VARCHAR)"),
                                    QStringLiteral("USER_COUNT_FAILURE(VARCHAR, INTEGER)"),
                                    QStringLiteral("USER_CLOSE_LOCKED(VARCHAR)"),
                                    QStringLiteral("USER_RESET_FAILURES(VARCHAR, INTEGER)"),
                                    QStringLiteral("USER_SET_PASSWORD(VARCHAR, VARCHAR)"),
                                    QStringLiteral("USER_RESET_PASSWORD(VARCHAR, VARCHAR, VARCHAR)"),
                                    QStringLiteral("USER_SET_DISABLED(VARCHAR, INTEGER)"),
                                    QStringLiteral("USER_ROLE_SYNC(VARCHAR, VARCHAR)"),
                                    QStringLiteral("USER_ROLE_GROUPS(VARCHAR)")};

// The role's name is spliced into statements: a plain PostgreSQL identifier only.
bool isPlainRole(const QString& role)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z][a-z0-9_]{0,62}$"));
    return pattern.match(role).hasMatch();
}

int roleExists(SqlConnection& owner, const QString& role, bool& exists, bool* canLogIn = nullptr)
{
    SqlCursor cursor(false, &owner);
    int rc = cursor.Execute(QStringLiteral("SELECT CASE WHEN rolcanlogin THEN 1 ELSE 0 END FROM pg_roles "
                                           "WHERE rolname = :role"),
                            {{"role", role}});
    if (rc == 0)
        rc = cursor.Fetch();
    exists = rc == 0;
    if (canLogIn)
        *canLogIn = exists && cursor.Int(0) != 0;
    return rc == SQL_NO_DATA ? 0 : rc;
}

} // namespace

QString RuntimeRole(const SqlDatabaseLocation& location)
{
    return location.database.toLower() + QStringLiteral("_runtime");
}

int GrantRuntimeRole(SqlConnection& owner, const QString& schemaName)
{
    const QString role = RuntimeRole(owner.Location());
    const QString schema = SqlIdentifier::Canonical(schemaName).toLower();
    if (owner.GetBackend() != SqlConnection::Backend::PostgreSQL)
        return 0;
    bool exists = false;
    bool canLogIn = false;
    if (const int rc = roleExists(owner, role, exists, &canLogIn); rc != 0 || !exists)
        return rc;
    // Both names are spliced into the statements: they must be plain identifiers.
    if (!isPlainRole(role) || !SqlIdentifier::IsValid(schema))
        return owner.Report(SQL_ERR_IDENTIFIER, QStringLiteral("invalid role or schema name"));
    QStringList script = {
        QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2"),
        QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2"),
        QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1.SCHEMA_MIGRATIONS FROM %2"),
        // Records and signatures go only through the owner's functions, which take id, time and hash.
        QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1.AUDITTRAIL, %1.SIGNOFF FROM %2"),
        QStringLiteral(
            "GRANT EXECUTE ON FUNCTION %1.AUDIT_WRITE(INTEGER, VARCHAR, VARCHAR, VARCHAR, VARCHAR, "
            "VARCHAR, VARCHAR, VARCHAR, VARCHAR) TO %2"),
        QStringLiteral(
            "GRANT EXECUTE ON FUNCTION %1.SIGNOFF_WRITE(VARCHAR, INTEGER, BIGINT, INTEGER, VARCHAR, "
            "INTEGER, VARCHAR, VARCHAR) TO %2"),
        // Where the chain starts after a purge: a purge, which the role cannot make, is the only writer.
        QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1.AUDITANCHOR FROM %2"),
    };
    // The oldest records of a trail go only through the purge function, in the transaction that wrote
    // the purge's record, and only before a day that has begun.
    script.append(QStringLiteral("REVOKE EXECUTE ON FUNCTION %1.AUDIT_PURGE(BIGINT, TIMESTAMP) FROM %2"));
    script.append(QStringLiteral("GRANT EXECUTE ON FUNCTION %1.AUDIT_PURGE_PAST(BIGINT, TIMESTAMP) TO %2"));
    if (SqlIdentifier::IsShared(schemaName)) {
        script.append(QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1.") +
                      kAdministered.join(QStringLiteral(", %1.")) + QStringLiteral(" FROM %2"));
        script.append(QStringLiteral("REVOKE UPDATE (") + kUserColumns +
                      QStringLiteral(") ON %1.USERS FROM %2"));
        // As the group of the users' own roles, the password hashes are the owner's alone: the server
        // checks a user's password. A role that logs in itself checks them as before.
        if (!canLogIn) {
            script.append(QStringLiteral("REVOKE SELECT ON %1.USERS FROM %2"));
            script.append(QStringLiteral("GRANT SELECT (") + kReadableUserColumns +
                          QStringLiteral(") ON %1.USERS TO %2"));
        }
        script.append(QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %1.SESSIONTICKETS FROM %2"));
        script.append(QStringLiteral("GRANT EXECUTE ON FUNCTION %1.") +
                      kUserFunctions.join(QStringLiteral(", %1.")) + QStringLiteral(" TO %2"));
    }
    if (!SqlIdentifier::IsShared(schemaName)) {
        // A signed report's image is kept as it was stored; a signature names its report method once.
        script.append(QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON %1.RPTIMAGE FROM %2"));
        script.append(
            QStringLiteral("GRANT EXECUTE ON FUNCTION %1.SIGNOFF_NAME_REPORT_METHOD(BIGINT, BIGINT) TO %2"));
    }
    return owner.ExecScript(script.join(QStringLiteral(";\n")).arg(schema, role));
}

int SetUpRuntimeRole(SqlConnection& owner, const QString& password)
{
    if (owner.GetBackend() != SqlConnection::Backend::PostgreSQL)
        return 0;
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{16,64}$"));
    const QString role = RuntimeRole(owner.Location());
    const QString logOn = LogOnRole::Name(owner.Location());
    const QString logOnPassword = LogOnRole::LogOnPassword(owner.Location());
    // The passwords are spliced (role statements take no parameters), so they hold letters, digits and
    // underscores only.
    static const QRegularExpression plainLogOn(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if ((!password.isEmpty() && !plain.match(password).hasMatch()) || !isPlainRole(role) ||
        !isPlainRole(logOn) || !plainLogOn.match(logOnPassword).hasMatch())
        return owner.Report(SQL_ERR_IDENTIFIER, QStringLiteral("invalid runtime role or password"));
    bool exists = false;
    int rc = roleExists(owner, role, exists);
    const QString login = password.isEmpty() ? QStringLiteral("NOLOGIN PASSWORD NULL")
                                             : QStringLiteral("LOGIN PASSWORD '%1'").arg(password);
    if (rc == 0)
        rc = owner.ExecScript(
            QStringLiteral("%1 ROLE %2 %3")
                .arg(exists ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), role, login));
    // What the log-on role may do, anyone at the log-on dialog may; its password is a setting.
    bool logOnExists = false;
    if (rc == 0)
        rc = roleExists(owner, logOn, logOnExists);
    if (rc == 0)
        rc = owner.ExecScript(QStringLiteral("%1 ROLE %2 LOGIN NOINHERIT PASSWORD '%4';\n"
                                             "GRANT USAGE ON SCHEMA %3 TO %2;\n"
                                             "GRANT EXECUTE ON FUNCTION %3.USER_LOGON_REFUSED(VARCHAR, "
                                             "VARCHAR, VARCHAR, VARCHAR, INTEGER), "
                                             "%3.USER_PENDING_SALT(VARCHAR) TO %2;\n"
                                             "GRANT SELECT, INSERT, DELETE ON %3.AUDITHEAD TO %2")
                                  .arg(logOnExists ? QStringLiteral("ALTER") : QStringLiteral("CREATE"),
                                       logOn, QString::fromLatin1(SqlIdentifier::SharedSchema).toLower(),
                                       logOnPassword));
    if (rc == 0)
        rc = GrantRuntimeRole(owner, QString::fromLatin1(SqlIdentifier::SharedSchema));
    Projects projects;
    if (rc == 0)
        rc = projects.Fetch(owner, CString(), 0);
    for (const ProjectBase& project : projects) {
        if (rc == 0)
            rc = GrantRuntimeRole(owner, project.schema.toQString());
    }
    // Every user's role joins the group.
    if (rc == 0)
        rc = User::SyncRoles(owner);
    return rc;
}

} // namespace LabDatabase
