// Electronic signatures. PromptForSignoffIfNeeded is the check behind the sign-off prompt: whether the
// object needs a signature here, and whether the password typed matches the logged-on user's hash. Failed
// attempts are counted in the database so that a restart does not reset them; the password is wiped
// after the check. The prompt itself belongs to the windows library.
// Every signature names the stored record it signs. A record that exists before the prompt is named with
// SetSignedRecord and the signature is stored by the check; otherwise the check keeps the signature
// pending and the caller stores it with StoreSigned once the record is written, inside the same
// transaction, so the record and its signature are kept or lost together.
#pragma once

#include <QString>
#include <QtGlobal>
#include <base/data/AuditorBase.h>
#include <framework/core/CString.h>
#include <functional>

class Password;
class SqlConnection;

class SysObjSignOff
{
public:
    // Answers of PromptForSignoffIfNeeded besides the status codes of the library.
    enum
    {
        Proceed = 0,
        Cancelled = 2, // the user cancelled the prompt
        NoPrompt = 3,  // a signature is needed but no window library installed a prompt
        WrongPassword = 4
    };

    // What the prompt is asked: the object kind, the category of preset reasons (DefaultStrings), the
    // reason to show first (text, or a string id when textId is not 0) and the object's name.
    struct PromptRequest
    {
        int objectType = 0;
        int category = 0;
        CString text;
        unsigned textId = 0;
        CString objectName;
    };
    // The stored record a signature is given for: its id and version (0 for kinds without versions). A
    // signature names it, so it signs that record and no later change of it. Named before the prompt,
    // the check stores the signature itself.
    void SetSignedRecord(quint32 id, int version)
    {
        m_recordId = id;
        m_recordVersion = version;
    }
    // A right password given without a signed record: the signature waits for StoreSigned.
    bool IsPending() const { return m_pending; }
    // Stores the pending signature naming the record `id` in `version`, with its audit record, on
    // `target`: inside the caller's open transaction, else in one of its own. 0 without a pending
    // signature (none was needed); SQL_ERR_CONSTRAINT for id 0. One signing that covers several records
    // (an import, spectra added together) is stored once for each of them.
    int StoreSigned(SqlConnection& target, quint32 id, int version);
    // The same on the current project's session (SQL_ERR_NO_CONNECTION without one).
    int StoreSigned(quint32 id, int version);
    // The prompt asks the user for reason and password and checks them with the overload that takes
    // the password; it answers as that overload does, or Cancelled. Installed by the window library.
    using Prompt = std::function<int(SysObjSignOff&, const PromptRequest&)>;
    static void SetPrompt(Prompt prompt);

    SysObjSignOff() = default;

    // A signature's row: who signed (the server names its session's user instead), what, under which
    // category, why.
    struct Signature
    {
        QString user;
        int objectType = 0;
        quint32 recordId = 0;
        int recordVersion = 0;
        QString objectName;
        int category = 0;
        QString comment;
    };
    // The signature waiting to be stored (who signed, what it means, why), null when none waits. An act
    // another program carries out sends it along; that program stores it with the act.
    const Signature* Pending() const { return m_pending ? &m_signature : nullptr; }
    // Inserts the row with the next id and the database's time on `target`, inside the caller's
    // transaction; `id` receives the new row's id. A signature naming no record (id 0) is refused with
    // SQL_ERR_CONSTRAINT.
    static int InsertSignature(SqlConnection& target, const Signature& signature, quint32& id);
    // Writes the audit record of the signature `id` on `target`, inside the caller's transaction: the record
    // names the signature and its hash as stored, which joins the signature to the trail's chain.
    static int WriteSignatureAudit(SqlConnection& target, quint32 id, AuditRecord& record);
    // The signature and its audit record `record` (action, user, project, station, comment) on `target`:
    // inside the caller's open transaction, else in one of its own.
    static int Store(SqlConnection& target, const Signature& signature, const AuditRecord& record);

    // Stores the signature with its meaning: the category asked, the reason given (`comment`), and the
    // signed record (SetSignedRecord); without a signed record the signature is kept pending.
    // 0: signed (or no signature needed) — go on. 4: wrong password, failedCount holds the stored count.
    // Anything else stops: LOGON_USER_DISABLED when the attempts ran out, LOGON_NOT_LOGGED_ON, SQL_… codes.
    int PromptForSignoffIfNeeded(int objectType, Password& password, const CString& comment, int& failedCount,
                                 const CString& objectName);
    bool IsSignoffNeeded(int objectType) const;
    // Asks the user through the installed prompt when the object needs a signature here: 0 go on (signed,
    // or no signature needed), 4 wrong password, Cancelled, NoPrompt, or the check's codes.
    int PromptForSignoffIfNeeded(int objectType, int category, const CString& text = CString(),
                                 const CString& objectName = CString());
    int PromptForSignoffIfNeeded(int objectType, int category, unsigned textId,
                                 const CString& objectName = CString());

    // The audit-trail comment the signature carries to the records written under it.
    void ClearATComment() { m_comment.Empty(); }
    void PutATComment(const CString& comment) { m_comment = comment; }
    const CString& GetATComment() const { return m_comment; }
    void PutDefaultATComment(const CString& comment)
    {
        if (m_comment.IsEmpty())
            m_comment = comment;
    }

    // The category of the prompt this signature answers (set by the prompting overloads).
    void SetCategory(int category) { m_category = category; }

private:
    CString m_comment;
    int m_category = 0;
    quint32 m_recordId = 0;
    int m_recordVersion = 0;
    bool m_pending = false;
    Signature m_signature;
    AuditRecord m_record;
};
