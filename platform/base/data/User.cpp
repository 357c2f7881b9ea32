/*
 * Manages user accounts, user types with their privileges, and project grants in the shared
 * schema. Changes to existing USERS rows mostly go through writeUser, which picks the SQLite
 * statement or the PostgreSQL function; where the server's login role is affected, syncRole
 * follows in the same transaction. The writing methods close with finish, which commits or rolls
 * back whatever is open on the connection, so a caller's own earlier writes are ended with it.
 * VerifyPassword only checks: counting wrong attempts and clearing the count is done by separate
 * calls to CountFailure and ResetFailures. User names are matched without case.
 */
#include <QRegularExpression>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/LogOnRole.h>
#include <base/data/Password.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/User.h>

namespace {

QString q(const CString& s)
{
    return s.toQString();
}

// Ends an implicit transaction the way the caller's status says.
int finish(SqlConnection& connection, int rc)
{
    // A failed commit becomes the answer. After a rollback the first error is returned and the
    // rollback's own result is dropped, so the caller learns the cause.
    if (rc == 0)
        return connection.Commit();
    connection.Rollback();
    return rc;
}

// A write to USERS: the program's own statement on SQLite; on the server, where the program's role may not
// update USERS, the owner's function of the same effect. Both answer one row with a number for the user
// they changed (`changed`), none or null when there is no such user.
int writeUser(SqlConnection& shared, const QString& local, const QString& server,
              std::initializer_list<std::pair<const char*, QVariant>> binds, bool& changed, qint64& answer)
{
    SqlCursor cursor(false, &shared);
    int rc =
        cursor.Execute(shared.GetBackend() == SqlConnection::Backend::PostgreSQL ? server : local, binds);
    // The row has to be fetched even when only success matters, because it alone tells whether a
    // user was changed. No row is status 0 with changed false; callers to whom that matters turn
    // it into LOGON_UNKNOWN_USER.
    if (rc == 0)
        rc = cursor.Fetch();
    changed = rc == 0 && !cursor.IsNull(0);
    answer = changed ? cursor.Int(0) : 0;
    return rc == SQL_NO_DATA ? 0 : rc;
}

// As writeUser, for writes whose only answer is whether the user was there.
int writeUser(SqlConnection& shared, const QString& local, const QString& server,
              std::initializer_list<std::pair<const char*, QVariant>> binds, bool& changed)
{
    qint64 ignored = 0;
    return writeUser(shared, local, server, binds, changed, ignored);
}

// On the server each user has a login role of its own, kept in step with the USERS row in the same
// transaction: made where missing, able to log on while the account is enabled, given the new `password`
// when there is one, as its SCRAM verifier, and a member of the groups the account belongs to.
int syncRole(SqlConnection& shared, const CString& name, const Password* password)
{
    if (shared.GetBackend() != SqlConnection::Backend::PostgreSQL)
        return 0;
    QString verifier;
    // The verifier is made before anything is sent, so a failure here leaves the server untouched.
    // Without a new password a null goes in its place, and the CAST in the statement gives that
    // null a type.
    if (password != nullptr)
        if (const int rc = password->ScramVerifier(verifier))
            return rc;
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(
        QStringLiteral("SELECT USER_ROLE_SYNC(CAST(:name AS VARCHAR), CAST(:verifier AS VARCHAR))"),
        {{"name", q(name)}, {"verifier", password != nullptr ? QVariant(verifier) : QVariant()}});
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("SELECT USER_ROLE_GROUPS(CAST(:name AS VARCHAR))"),
                            {{"name", q(name)}});
    return rc;
}

// The failure count a kind of attempt adds to; the name is fixed here, never taken from input.
QString failureColumn(bool signOff)
{
    return signOff ? QStringLiteral("FAILEDSIGNOFFS") : QStringLiteral("FAILEDLOGONS");
}

} // namespace

// One letter, then up to 29 letters, digits, underscores, dots or hyphens: "a" and "lab_1" pass,
// "1lab" and 31 letters fail. User types are held to the same rule, so their names cannot contain
// spaces either.
bool User::IsValidName(const CString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_.\\-]{0,29}$"));
    return pattern.match(q(name)).hasMatch();
}

namespace {

// The trailing space lets callers append WHERE or ORDER BY directly. The left join keeps users
// whose type row is missing. readUser takes the columns by position, so a new column must be added
// in both places.
const QString kUserColumns = QStringLiteral(
    "SELECT U.ID, U.NAME, U.FULLNAME, U.USERTEXT2, U.USERTYPE_ID, T.NAME, U.DISABLED, U.FORCENEWPW, "
    "U.LOCALAUTH, U.FAILEDLOGONS, U.FAILEDSIGNOFFS, U.PWCHANGED FROM USERS U LEFT JOIN USERTYPES T "
    "ON T.ID = U.USERTYPE_ID ");

void readUser(const SqlCursor& cursor, User& out)
{
    out.id = quint32(cursor.Int(0));
    out.name = cursor.Text(1);
    out.fullName = cursor.Text(2);
    out.userText2 = cursor.Text(3);
    out.userTypeId = quint32(cursor.Int(4));
    out.userTypeName = cursor.Text(5);
    out.disabled = cursor.Int(6) != 0;
    out.forceNewPassword = cursor.Int(7) != 0;
    out.localAuthentication = cursor.Int(8) != 0;
    out.failedLogons = int(cursor.Int(9));
    out.failedSignOffs = int(cursor.Int(10));
    // A null date stays an invalid QDateTime.
    out.passwordChanged = cursor.IsNull(11) ? QDateTime() : cursor.DateTime(11);
}

} // namespace

CString User::ProcessedBy(const CString& name, const CString& userText2)
{
    return name + "/" + userText2;
}

// Fills out only when the user was found; on LOGON_UNKNOWN_USER or a database error it keeps what
// it held. The name read is the stored spelling, which may differ in case from the one asked for.
int User::Fetch(SqlConnection& shared, const CString& name, User& out)
{
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(kUserColumns + QStringLiteral("WHERE UPPER(U.NAME) = UPPER(:name)"),
                            {{"name", q(name)}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == SQL_NO_DATA)
        return LOGON_UNKNOWN_USER;
    if (rc != 0)
        return rc;
    readUser(cursor, out);
    return 0;
}

int User::FetchAll(SqlConnection& shared, std::vector<User>& out)
{
    out.clear();
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(kUserColumns + QStringLiteral("ORDER BY UPPER(U.NAME)"));
    // The loop ends on the first status that is not 0. SQL_NO_DATA is the regular end and becomes
    // 0 below; after another error out holds the users read so far.
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        readUser(cursor, out.emplace_back());
    return rc == SQL_NO_DATA ? 0 : rc;
}

int User::FetchTypeNames(SqlConnection& shared, std::vector<CString>& out)
{
    out.clear();
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(QStringLiteral("SELECT NAME FROM USERTYPES ORDER BY UPPER(NAME)"));
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        out.push_back(cursor.Text(0));
    return rc == SQL_NO_DATA ? 0 : rc;
}

// Gives the name as stored, so asking for "ANNA" can answer "Anna". An empty result covers both an
// unknown user and a failed read.
CString User::CheckUser(SqlConnection& shared, const CString& name)
{
    User user;
    return Fetch(shared, name, user) == 0 ? user.name : CString();
}

int User::VerifyPassword(SqlConnection& shared, const CString& name, const Password& password)
{
    // Where each user logs on as a role of its own, the hash is the server's alone: the server checks the
    // password by a log-on as that role. It says nothing of an unknown name, nor of a closed account
    // unless the password held.
    if (shared.Location().userRoles && shared.GetBackend() == SqlConnection::Backend::PostgreSQL) {
        // The connection opened for the check is owned here and goes away on return; only the
        // status is used.
        std::unique_ptr<SqlConnection> probe;
        SqlDatabaseLocation as;
        const int rc = LogOnRole::Connect(shared.Location(), name, password, as, probe);
        return rc == SQL_ERR_AUTH ? LOGON_WRONG_PASSWORD : rc;
    }
    SqlCursor cursor(false, &shared);
    int rc =
        cursor.Execute(QStringLiteral("SELECT PWHASH, DISABLED FROM USERS WHERE UPPER(NAME) = UPPER(:name)"),
                       {{"name", q(name)}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == SQL_NO_DATA) {
        // Spend the same effort as a real check, so the answer's timing does not tell who exists.
        QString ignored;
        password.Hash(ignored);
        return LOGON_UNKNOWN_USER;
    }
    if (rc != 0)
        return rc;
    // A wrong password says nothing more for a disabled account: only its owner learns it is disabled.
    if (!password.Verify(cursor.Text(0)))
        return LOGON_WRONG_PASSWORD;
    return cursor.Int(1) != 0 ? LOGON_USER_DISABLED : 0;
}

// Checks the name, that it is free, the password hash and the user type before the first write.
// The row and, on the server, the login role then share one transaction, so neither is left
// without the other.
int User::Create(SqlConnection& shared, const CString& name, const CString& fullName, const CString& userType,
                 const Password& password, quint32* id)
{
    if (!IsValidName(name))
        return USER_BAD_NAME;
    User existing;
    if (Fetch(shared, name, existing) == 0)
        return USER_EXISTS;
    QString hash;
    if (const int rc = password.Hash(hash); rc != 0)
        return rc;
    SqlCursor type(false, &shared);
    int rc = type.Execute(QStringLiteral("SELECT ID FROM USERTYPES WHERE UPPER(NAME) = UPPER(:name)"),
                          {{"name", q(userType)}});
    if (rc == 0)
        rc = type.Fetch();
    // An unknown user type is answered with the same code as a malformed user name.
    if (rc == SQL_NO_DATA)
        return USER_BAD_NAME;
    if (rc != 0)
        return rc;
    const qint64 typeId = type.Int(0);
    quint32 newId = 0;
    rc = shared.NextId(newId);
    SqlCursor insert(false, &shared);
    if (rc == 0)
        rc = insert.Execute(QStringLiteral("INSERT INTO USERS (ID, NAME, FULLNAME, USERTYPE_ID, PWHASH) "
                                           "VALUES (:id, :name, :fullname, :type, :hash)"),
                            {{"id", qint64(newId)},
                             {"name", q(name)},
                             {"fullname", q(fullName)},
                             {"type", typeId},
                             {"hash", hash}});
    if (rc == 0)
        rc = syncRole(shared, name, &password);
    rc = finish(shared, rc);
    // A constraint failure in the insert or the role step is answered as a name already in use,
    // like the look-up at the start.
    if (rc == SQL_ERR_CONSTRAINT)
        return USER_EXISTS;
    // The id is handed out only after the commit; on failure the caller's variable is untouched.
    if (rc == 0 && id)
        *id = newId;
    return rc;
}

// For a password the user has chosen: the local statement clears FORCENEWPW, where ResetPassword
// sets it. Hashing comes first, so a password that cannot be hashed opens no transaction.
int User::SetPassword(SqlConnection& shared, const CString& name, const Password& password)
{
    QString hash;
    if (const int rc = password.Hash(hash); rc != 0)
        return rc;
    // The row and the role are one change.
    int rc = shared.InTransaction() ? 0 : shared.Begin();
    bool changed = false;
    if (rc == 0)
        rc = writeUser(
            shared,
            QStringLiteral("UPDATE USERS SET PWHASH = :hash, PWCHANGED = CURRENT_TIMESTAMP, "
                           "FORCENEWPW = 0 WHERE UPPER(NAME) = UPPER(:name) RETURNING 1"),
            QStringLiteral("SELECT USER_SET_PASSWORD(CAST(:name AS VARCHAR), CAST(:hash AS VARCHAR))"),
            {{"hash", hash}, {"name", q(name)}}, changed);
    // An update that matches nobody succeeds in SQL, so the missing user is made an error here;
    // finish then rolls back and no role is touched.
    if (rc == 0 && !changed)
        rc = LOGON_UNKNOWN_USER;
    if (rc == 0)
        rc = syncRole(shared, name, &password);
    return finish(shared, rc);
}

// For a password given by someone else: the local statement demands a new one at the next log-on
// and sets FAILEDLOGONS to 0, but leaves FAILEDSIGNOFFS and DISABLED alone, so a closed account
// still has to be enabled with SetDisabled.
int User::ResetPassword(SqlConnection& shared, const CString& name, const Password& password)
{
    QString hash;
    if (const int rc = password.Hash(hash); rc != 0)
        return rc;
    bool changed = false;
    // Joins a transaction that is already open, else begins one. Either way finish ends it,
    // including what the caller wrote before.
    int rc = shared.InTransaction() ? 0 : shared.Begin();
    if (rc == 0 && shared.GetBackend() == SqlConnection::Backend::PostgreSQL) {
        // The server sets the row and the role's verifier together, and only for an administrator.
        QString verifier;
        rc = password.ScramVerifier(verifier);
        if (rc == 0)
            rc = writeUser(shared, QString(),
                           QStringLiteral("SELECT USER_RESET_PASSWORD(CAST(:name AS VARCHAR), CAST(:hash AS "
                                          "VARCHAR), CAST(:verifier AS VARCHAR))"),
                           {{"hash", hash}, {"name", q(name)}, {"verifier", verifier}}, changed);
    } else if (rc == 0) {
        // The backend is settled by the branch, so writeUser never picks the other statement, here
        // or above.
        rc = writeUser(shared,
                       QStringLiteral("UPDATE USERS SET PWHASH = :hash, PWCHANGED = CURRENT_TIMESTAMP, "
                                      "FORCENEWPW = 1, FAILEDLOGONS = 0 WHERE UPPER(NAME) = UPPER(:name) "
                                      "RETURNING 1"),
                       QString(), {{"hash", hash}, {"name", q(name)}}, changed);
    }
    if (rc == 0 && !changed)
        rc = LOGON_UNKNOWN_USER;
    return finish(shared, rc);
}

int User::SetDisabled(SqlConnection& shared, const CString& name, bool disabled)
{
    int rc = shared.InTransaction() ? 0 : shared.Begin();
    bool changed = false;
    if (rc == 0)
        rc = writeUser(
            shared,
            QStringLiteral(
                "UPDATE USERS SET DISABLED = :disabled WHERE UPPER(NAME) = UPPER(:name) RETURNING 1"),
            QStringLiteral("SELECT USER_SET_DISABLED(CAST(:name AS VARCHAR), CAST(:disabled AS INTEGER))"),
            {{"disabled", disabled ? 1 : 0}, {"name", q(name)}}, changed);
    if (rc == 0 && !changed)
        rc = LOGON_UNKNOWN_USER;
    // No password is passed: the role only has to follow the new DISABLED value, and its verifier
    // is not replaced.
    if (rc == 0)
        rc = syncRole(shared, name, nullptr);
    return finish(shared, rc);
}

// Works in two transactions. The first adds the attempt and commits it, so the count stays even if
// closing the account fails. The second closes the account once the limit is reached. With a limit
// of 3, counts 1 and 2 answer 0 and count 3 answers LOGON_USER_DISABLED.
int User::CountFailure(SqlConnection& shared, const CString& name, bool signOff, int& count)
{
    bool found = false;
    qint64 counted = 0;
    // QString::arg replaces each %1 in the text, giving for a log-on "SET FAILEDLOGONS =
    // FAILEDLOGONS + 1 ... RETURNING FAILEDLOGONS". Adding and reading in one statement keeps two
    // simultaneous attempts from getting the same count.
    int rc = writeUser(
        shared,
        QStringLiteral("UPDATE USERS SET %1 = %1 + 1 WHERE UPPER(NAME) = UPPER(:name) RETURNING %1")
            .arg(failureColumn(signOff)),
        QStringLiteral("SELECT USER_COUNT_FAILURE(CAST(:name AS VARCHAR), %1)").arg(signOff ? 1 : 0),
        {{"name", q(name)}}, found, counted);
    count = int(counted);
    if (rc == 0 && !found)
        rc = LOGON_UNKNOWN_USER;
    if (rc = finish(shared, rc); rc != 0)
        return rc;
    const int limit = SysPolicyBase::Value(shared, QStringLiteral("LimitLogonAttempts"), 0);
    // A limit of 0, also the fallback for an unset policy, means attempts are counted but never
    // close the account.
    if (limit <= 0 || count < limit)
        return 0;
    AuditRecord record;
    record.action = AuditorBase::AccountDisabled;
    record.user = name;
    record.station = Environment::ComputerName();
    record.text1 = name;
    record.comment = SqlErrorText(LOGON_USER_DISABLED);
    rc = shared.Begin();
    bool closed = false;
    if (rc == 0)
        rc = writeUser(shared,
                       QStringLiteral("UPDATE USERS SET DISABLED = 1 WHERE UPPER(NAME) = UPPER(:name) AND "
                                      "DISABLED = 0 RETURNING 1"),
                       QStringLiteral("SELECT USER_CLOSE_LOCKED(CAST(:name AS VARCHAR))"),
                       {{"name", q(name)}}, closed);
    // The account and the record of why it closed are one change; guesses at an account already
    // closed close nothing.
    if (rc == 0 && closed)
        rc = AuditorBase::Write(shared, record);
    if (rc == 0 && closed)
        rc = syncRole(shared, name, nullptr);
    rc = finish(shared, rc);
    // Also the answer when the account was already closed and nothing was written: with a limit of
    // 3, a fourth failure still reports LOGON_USER_DISABLED.
    return rc == 0 ? LOGON_USER_DISABLED : rc;
}

// Clears one counter and leaves the other. Changed is not looked at: no row means the count was
// already 0 or there is no such user, and both answer 0.
int User::ResetFailures(SqlConnection& shared, const CString& name, bool signOff)
{
    bool changed = false;
    const int rc = writeUser(
        shared,
        QStringLiteral("UPDATE USERS SET %1 = 0 WHERE UPPER(NAME) = UPPER(:name) AND %1 <> 0 RETURNING 1")
            .arg(failureColumn(signOff)),
        QStringLiteral("SELECT USER_RESET_FAILURES(CAST(:name AS VARCHAR), %1)").arg(signOff ? 1 : 0),
        {{"name", q(name)}}, changed);
    return finish(shared, rc);
}

// The type and its privileges are stored together or not at all. An empty set gives a type without
// privileges, and a std::set cannot offer the same privilege twice.
int User::CreateUserType(SqlConnection& shared, const CString& name, const std::set<int>& privileges,
                         quint32* id)
{
    if (!IsValidName(name))
        return USER_BAD_NAME;
    quint32 newId = 0;
    int rc = shared.NextId(newId);
    SqlCursor insert(false, &shared);
    if (rc == 0)
        rc = insert.Execute(QStringLiteral("INSERT INTO USERTYPES (ID, NAME) VALUES (:id, :name)"),
                            {{"id", qint64(newId)}, {"name", q(name)}});
    SqlCursor privilege(false, &shared);
    if (rc == 0)
        rc = privilege.Prepare(
            QStringLiteral("INSERT INTO USERTYPEPRIVS (USERTYPE_ID, PRIV) VALUES (:type, :priv)"));
    // The statement is prepared once and bound anew for each privilege. After an error the
    // remaining rounds do nothing, so rc keeps the first failure for finish.
    for (int p : privileges) {
        if (rc == 0)
            rc = privilege.Bind(QStringLiteral("type"), qint64(newId));
        if (rc == 0)
            rc = privilege.Bind(QStringLiteral("priv"), p);
        if (rc == 0)
            rc = privilege.Execute();
    }
    rc = finish(shared, rc);
    if (rc == SQL_ERR_CONSTRAINT)
        return USER_EXISTS;
    if (rc == 0 && id)
        *id = newId;
    return rc;
}

// A type id that does not exist gives an empty set and 0, just like a type without privileges.
int User::FetchPrivileges(SqlConnection& shared, quint32 userTypeId, std::set<int>& out)
{
    out.clear();
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(QStringLiteral("SELECT PRIV FROM USERTYPEPRIVS WHERE USERTYPE_ID = :type"),
                            {{"type", qint64(userTypeId)}});
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        out.insert(int(cursor.Int(0)));
    return rc == SQL_NO_DATA ? 0 : rc;
}

// The insert takes both ids from the select, which yields a row only if user and project both
// exist. An unknown user therefore also answers LOGON_UNKNOWN_PROJECT.
int User::GrantProject(SqlConnection& shared, const CString& user, const CString& project)
{
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(
        QStringLiteral("INSERT INTO USERPROJECTS (USER_ID, PROJECT_ID) "
                       "SELECT U.ID, P.ID FROM USERS U, PROJECTINFO P "
                       "WHERE UPPER(U.NAME) = UPPER(:usr) AND UPPER(P.NAME) = UPPER(:project)"),
        {{"usr", q(user)}, {"project", q(project)}});
    if (rc == 0 && cursor.RowsAffected() == 0)
        rc = LOGON_UNKNOWN_PROJECT;
    return finish(shared, rc);
}

int User::MayOpenProject(SqlConnection& shared, quint32 userId, quint32 projectId, bool& allowed)
{
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(
        QStringLiteral("SELECT 1 FROM USERPROJECTS WHERE USER_ID = :usr AND PROJECT_ID = :project"),
        {{"usr", qint64(userId)}, {"project", qint64(projectId)}});
    if (rc == 0)
        rc = cursor.Fetch();
    // False on a database error too; the returned status tells that apart from a missing grant,
    // which answers 0.
    allowed = rc == 0;
    return rc == SQL_NO_DATA ? 0 : rc;
}

// Brings the login roles into step with USERS, for all accounts in one transaction: the first
// failure stops the loop and finish rolls everything back. On SQLite there are no roles and
// nothing is done.
int User::SyncRoles(SqlConnection& shared)
{
    if (shared.GetBackend() != SqlConnection::Backend::PostgreSQL)
        return 0;
    // A role made here has no password the server knows: it gets the hash part of the user's argon2id
    // hash, which only the user's password gives (LogOnRole::Connect), and the user chooses a new one.
    struct Account
    {
        CString name;
        QString hashPart;
    };
    std::vector<Account> accounts;
    SqlCursor cursor(false, &shared);
    // The pattern is greedy, so it removes everything up to the last dollar sign:
    // "$argon2id$v=19$m=65536,t=3,p=4$salt$hash" leaves "hash". The CASE has no ELSE, so users who
    // already have a role, or whose hash is of another kind, bring null.
    int rc = cursor.Execute(
        QStringLiteral("SELECT U.NAME, CASE WHEN R.rolname IS NULL AND U.PWHASH LIKE '$argon2id$%' "
                       "THEN regexp_replace(U.PWHASH, '^.*[$]', '') END FROM USERS U LEFT JOIN pg_roles R "
                       "ON R.rolname = USER_ROLE(U.NAME) ORDER BY U.NAME"));
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        accounts.push_back({cursor.Text(0), cursor.Text(1)});
    rc = rc == SQL_NO_DATA ? 0 : rc;
    for (const Account& account : accounts) {
        if (rc != 0)
            break;
        // Nothing to hand over as a first password: the role is synced without touching its
        // verifier.
        if (account.hashPart.isEmpty()) {
            rc = syncRole(shared, account.name, nullptr);
            continue;
        }
        const Password pending(account.hashPart.toStdString());
        bool changed = false;
        // Unlike the other server-side changes to existing USERS rows, this one updates the table
        // directly, so the connection's role must be allowed to do that.
        rc = writeUser(
            shared, QString(),
            QStringLiteral("UPDATE USERS SET FORCENEWPW = 1 WHERE UPPER(NAME) = UPPER(:name) RETURNING 1"),
            {{"name", q(account.name)}}, changed);
        if (rc == 0)
            rc = syncRole(shared, account.name, &pending);
    }
    return finish(shared, rc);
}
