// Signing in tests as a user does it: a sign-off prompt that answers as the dialog does after the user
// typed a reason and a password, and the signatures stored naming a record.
#pragma once

#include <base/data/AuditorBase.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SysObjSignOff.h>

namespace signaturetest {

// The prompt of every sign-off asked until ResetPrompt: the check runs with `password` and `reason`.
inline void TypeIntoPrompt(const char* password, const char* reason = "approved")
{
    SysObjSignOff::SetPrompt(
        [password, reason](SysObjSignOff& signOff, const SysObjSignOff::PromptRequest& request) {
            Password typed(password);
            int failed = 0;
            return signOff.PromptForSignoffIfNeeded(request.objectType, typed, reason, failed,
                                                    request.objectName);
        });
}

inline void ResetPrompt()
{
    SysObjSignOff::SetPrompt(nullptr);
}

// `user` logged on to the project DEMO in `context`, made current, signing with the right password,
// until it goes; then the session current before is current again.
struct SignedIn
{
    SignedIn(ProjectContext& context, const char* user, const char* password)
        : before(SqlConnection::Current())
    {
        const Password typed(password);
        ok = context.LogOn("", "DEMO", user, &typed) == 0;
        ProjectContext::SetCurrent(&context);
        TypeIntoPrompt(password);
    }
    ~SignedIn()
    {
        ResetPrompt();
        ProjectContext::SetCurrent(nullptr);
        SqlConnection::SetCurrent(before);
    }
    SignedIn(const SignedIn&) = delete;
    SignedIn& operator=(const SignedIn&) = delete;

    SqlConnection* before;
    bool ok = false;
};

// The signatures of the project of `on` (the current session without it), with their audit records,
// that name `record` in `version`; all of them when version is -1.
inline qint64 SignaturesNaming(quint32 record, int version = 0, SqlConnection* on = nullptr)
{
    SqlCursor cursor(false, on);
    const QString where = version < 0
                              ? QStringLiteral("1 = 1")
                              : QStringLiteral("S.OBJID = %1 AND S.OBJVERSION = %2").arg(record).arg(version);
    if (cursor.Execute(
            QStringLiteral("SELECT COUNT(*) FROM SIGNOFF S JOIN AUDITTRAIL A ON A.TEXT2 = CAST(S.ID AS "
                           "VARCHAR(20)) AND A.ACTION = %1 WHERE %2")
                .arg(int(AuditorBase::SignOff))
                .arg(where)) != 0 ||
        cursor.Fetch() != 0)
        return -1;
    return cursor.Int(0);
}

} // namespace signaturetest
