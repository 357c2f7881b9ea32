// A laboratory user: a row of the shared schema with an argon2id password hash, a user type that holds
// privileges (rights by number), and the projects the user may open.
#pragma once

#include <QDateTime>
#include <QtGlobal>
#include <framework/core/CString.h>
#include <set>
#include <vector>

class Password;
class SqlConnection;

class User
{
public:
    // The built-in user type that holds every privilege.
    static constexpr quint32 kAdministratorType = 1;

    quint32 id = 0;
    CString name;
    CString fullName;
    CString userText2; // the second user text stamped next to the name ("name/text2")
    quint32 userTypeId = 0;
    CString userTypeName;
    bool disabled = false;
    bool forceNewPassword = false;
    bool localAuthentication = false;
    int failedLogons = 0;
    int failedSignOffs = 0;
    QDateTime passwordChanged; // UTC; null when unknown

    // What a result's "Processed By" names: the log-on name, "/" and the second user text, alike wherever
    // the result was processed (review or the processing server).
    static CString ProcessedBy(const CString& name, const CString& userText2);
    // By name, case-insensitive: LOGON_UNKNOWN_USER when there is none.
    static int Fetch(SqlConnection& shared, const CString& name, User& out);
    // The stored spelling of a user name, or "" when unknown.
    static CString CheckUser(SqlConnection& shared, const CString& name);
    // Every user, in name order.
    static int FetchAll(SqlConnection& shared, std::vector<User>& out);
    // The names of the user types, in name order.
    static int FetchTypeNames(SqlConnection& shared, std::vector<CString>& out);

    // 0 when the password matches; LOGON_WRONG_PASSWORD, LOGON_UNKNOWN_USER or LOGON_USER_DISABLED
    // otherwise. Nothing is counted here; log-on and sign-off count their own failures.
    static int VerifyPassword(SqlConnection& shared, const CString& name, const Password& password);
    // A signer's password as a signature asks it: 1 correct, 0 wrong (an unknown name answers so too), 2
    // the account is disabled, any other value a database code. CheckAnswer turns VerifyPassword's
    // answer into these.
    static int CheckPassword(SqlConnection& shared, const CString& name, const Password& password);
    static int CheckAnswer(int verified);
    // Whether the account's password is older than `days` by the database's clock; a password of unknown
    // age counts as expired. 0 or the database's code.
    static int HasExpired(SqlConnection& shared, const User& account, int days, bool& expired);

    static int Create(SqlConnection& shared, const CString& name, const CString& fullName,
                      const CString& userType, const Password& password, quint32* id = nullptr);
    static int SetPassword(SqlConnection& shared, const CString& name, const Password& password);
    // An administrator's new password for another user: marked for the owner to replace at the next
    // log-on, the failure count started again.
    static int ResetPassword(SqlConnection& shared, const CString& name, const Password& password);
    static int SetDisabled(SqlConnection& shared, const CString& name, bool disabled);

    // Failed attempts are kept in the database so that they survive a restart. When the count reaches the
    // LimitLogonAttempts policy the account is disabled, which is audited, and the answer is
    // LOGON_USER_DISABLED.
    static int CountFailure(SqlConnection& shared, const CString& name, bool signOff, int& count);
    static int ResetFailures(SqlConnection& shared, const CString& name, bool signOff);
    // On PostgreSQL every user has a login role of its own, which creating a user, a new password and
    // enabling or closing an account keep in step. Makes the roles of users from before that, without a
    // password until their next change of it.
    static int SyncRoles(SqlConnection& shared);

    static int CreateUserType(SqlConnection& shared, const CString& name, const std::set<int>& privileges,
                              quint32* id = nullptr);
    static int FetchPrivileges(SqlConnection& shared, quint32 userTypeId, std::set<int>& out);
    static int GrantProject(SqlConnection& shared, const CString& user, const CString& project);
    static int MayOpenProject(SqlConnection& shared, quint32 userId, quint32 projectId, bool& allowed);

    // User names: a letter, then letters, digits, '_', '.', '-'; 30 characters at most.
    static bool IsValidName(const CString& name);
};
