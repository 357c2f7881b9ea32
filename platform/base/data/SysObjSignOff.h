// Electronic signatures. PromptForSignoffIfNeeded is the check behind the sign-off prompt: whether the
// object needs a signature here, and whether the password typed matches the logged-on user's hash. Failed
// attempts are counted in the database so that a restart does not reset them; the password is wiped
// after the check. The prompt itself belongs to the windows library.
#pragma once

#include <framework/core/CString.h>

class Password;

class SysObjSignOff
{
public:
    // Answers of PromptForSignoffIfNeeded besides the status codes of the library.
    enum
    {
        Proceed = 0,
        WrongPassword = 4
    };

    SysObjSignOff() = default;

    // 0: signed (or no signature needed) — go on. 4: wrong password, failedCount holds the stored count.
    // Anything else stops: LOGON_USER_DISABLED when the attempts ran out, LOGON_NOT_LOGGED_ON, SQL_… codes.
    int PromptForSignoffIfNeeded(int objectType, Password& password, const CString& comment, int& failedCount,
                                 const CString& objectName);
    bool IsSignoffNeeded(int objectType) const;

    // The audit-trail comment the signature carries to the records written under it.
    void ClearATComment() { m_comment.Empty(); }
    void PutATComment(const CString& comment) { m_comment = comment; }
    const CString& GetATComment() const { return m_comment; }
    void PutDefaultATComment(const CString& comment)
    {
        if (m_comment.IsEmpty())
            m_comment = comment;
    }

private:
    CString m_comment;
};
