/*
 * Obtains a user's signature for a record and stores it as a SIGNOFF row with a matching audit
 * record. The prompting calls go to an installed handler, or proceed at once where no signature is
 * needed. The overload with a password verifies the user and prepares signature and audit record;
 * it stores them immediately if the record's id is known, and otherwise keeps them pending until
 * StoreSigned brings id and version. Store writes both in one transaction, so neither is kept
 * without the other.
 */
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SignOffChain.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysObjSignOff.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/User.h>

namespace {
constexpr qsizetype kReasonLength = 255; // SIGNOFF.REASON; the whole text stays in COMMENTS
} // namespace

// On the server the program's role may not insert signatures: the owner's function takes the id and the
// time itself and answers the id.
int SysObjSignOff::WriteSignatureAudit(SqlConnection& target, quint32 id, AuditRecord& record)
{
    // The signature must already be inserted on this connection, since its hash is asked for by
    // id. Id and hash in the audit record tie the two together.
    QString hash;
    if (const int rc = SignOffChain::Hash(target, id, hash); rc != 0)
        return rc;
    record.text2 = QString::number(id);
    record.text3 = hash;
    return AuditorBase::Write(target, record);
}

int SysObjSignOff::InsertSignature(SqlConnection& target, const Signature& s, quint32& id)
{
    // A signature that names nothing could be read as signing anything.
    if (s.recordId == 0)
        return SQL_ERR_CONSTRAINT;
    const bool onServer = target.GetBackend() == SqlConnection::Backend::PostgreSQL;
    // The embedded back end needs its id before the insert; on the server, id stays unset until
    // the function's answer is fetched.
    int rc = onServer ? 0 : target.NextId(id);
    SqlCursor cursor(false, &target);
    if (rc == 0)
        rc = cursor.Prepare(
            onServer
                ? QStringLiteral("SELECT SIGNOFF_WRITE(CAST(:usr AS VARCHAR), CAST(:type AS INTEGER), "
                                 "CAST(:objid AS BIGINT), CAST(:objversion AS INTEGER), CAST(:name AS "
                                 "VARCHAR), CAST(:category AS INTEGER), CAST(:reason AS VARCHAR), "
                                 "CAST(:comments AS VARCHAR))")
                : QStringLiteral("INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE, OBJID, OBJVERSION, OBJNAME, "
                                 "CATEGORY, REASON, COMMENTS) VALUES (:id, CURRENT_TIMESTAMP, :usr, :type, "
                                 ":objid, :objversion, :name, :category, :reason, :comments)"));
    const std::pair<const char*, QVariant> binds[] = {{"usr", s.user},
                                                      {"type", s.objectType},
                                                      {"objid", qint64(s.recordId)},
                                                      {"objversion", s.recordVersion},
                                                      {"name", s.objectName},
                                                      {"category", s.category},
                                                      {"reason", s.comment.left(kReasonLength)},
                                                      {"comments", s.comment}};
    // The first failure stops the remaining binds, and the checks below carry its code to the
    // return.
    for (const auto& [name, value] : binds)
        if (rc == 0)
            rc = cursor.Bind(QString::fromLatin1(name), value);
    // The server call has no :id parameter, so it is bound for the plain insert only.
    if (rc == 0 && !onServer)
        rc = cursor.Bind(QStringLiteral("id"), qint64(id));
    if (rc == 0)
        rc = cursor.Execute();
    // The function's answer arrives as a row. If none comes, the fetch code is returned as a
    // failure and Store does not commit.
    if (rc == 0 && onServer && (rc = cursor.Fetch()) == 0)
        id = quint32(cursor.Int(0));
    return rc;
}

namespace {

SysObjSignOff::Prompt& installedPrompt()
{
    // Created on first use, so SetPrompt works even during the start-up of other static objects.
    // One handler serves the whole process.
    static SysObjSignOff::Prompt prompt;
    return prompt;
}

int askPrompt(SysObjSignOff& signOff, const SysObjSignOff::PromptRequest& request)
{
    const ProjectContext* context = ProjectContext::Current();
    if (!context || !context->IsLoggedOn())
        return LOGON_NOT_LOGGED_ON;
    // Where no signature is needed, the text is still kept as the comment and the handler is not
    // called.
    if (!signOff.IsSignoffNeeded(request.objectType)) {
        signOff.PutATComment(request.text);
        return SysObjSignOff::Proceed;
    }
    // Tells the caller that nobody could be asked, which is different from Proceed.
    if (!installedPrompt())
        return SysObjSignOff::NoPrompt;
    // Must come before the handler runs: the overload with a password takes no category and copies
    // m_category into the signature.
    signOff.SetCategory(request.category);
    return installedPrompt()(signOff, request);
}
} // namespace

void SysObjSignOff::SetPrompt(Prompt prompt)
{
    installedPrompt() = std::move(prompt);
}

int SysObjSignOff::PromptForSignoffIfNeeded(int objectType, int category, const CString& text,
                                            const CString& objectName)
{
    return askPrompt(*this, PromptRequest{objectType, category, text, 0, objectName});
}

int SysObjSignOff::PromptForSignoffIfNeeded(int objectType, int category, unsigned textId,
                                            const CString& objectName)
{
    // Only the text's id travels in the request; the text itself stays empty for the handler to
    // resolve.
    return askPrompt(*this, PromptRequest{objectType, category, CString(), textId, objectName});
}

// The object type plays no part in the answer. Without a logon it is yes; an open project decides
// by its own flag, and the shared policy counts only when there is no project.
bool SysObjSignOff::IsSignoffNeeded(int) const
{
    const ProjectContext* context = ProjectContext::Current();
    if (!context || !context->IsLoggedOn())
        return true;
    if (const ProjectBase* project = context->GetProject())
        return project->signOffPassword;
    return context->Shared() &&
           SysPolicyBase::Value(*context->Shared(), QStringLiteral("SignOffRequired"), 1) != 0;
}

// Verifies the password and signs. The password is cleared on every path, including the early
// returns, so the caller cannot use it again. A return of Proceed with no record id set means that
// the signature is still pending and StoreSigned must follow.
int SysObjSignOff::PromptForSignoffIfNeeded(int objectType, Password& password, const CString& comment,
                                            int& failedCount, const CString& objectName)
{
    ProjectContext* context = ProjectContext::Current();
    if (!context || !context->IsLoggedOn()) {
        password.Clear();
        return LOGON_NOT_LOGGED_ON;
    }
    if (!IsSignoffNeeded(objectType)) {
        password.Clear();
        PutATComment(comment);
        return Proceed;
    }
    if (!context->Shared() || !context->Connection()) {
        password.Clear();
        return SQL_ERR_NO_CONNECTION;
    }
    SqlConnection& shared = *context->Shared();
    const CString user = context->UserName();
    const int verified = User::VerifyPassword(shared, user, password);
    // Cleared before the result is looked at, so that neither outcome can leave it behind.
    password.Clear();

    AuditRecord record;
    record.user = user;
    record.project = context->ProjectName();
    record.station = Environment::ComputerName();
    record.text1 = objectName;
    record.comment = comment;
    // Only a wrong password raises the failure count and leaves a refusal in the audit. An error
    // while counting takes precedence over WrongPassword.
    if (verified == LOGON_WRONG_PASSWORD) {
        int count = 0;
        const int counted = User::CountFailure(shared, user, true, count);
        failedCount = count;
        record.action = AuditorBase::SignOffRefused;
        AuditorBase::Write(*context->Connection(), record);
        return counted != 0 ? counted : WrongPassword;
    }
    // Other failures, such as a lost connection, are passed on without being counted against the
    // user.
    if (verified != 0)
        return verified;

    // Starts from an empty signature, so nothing of an earlier one is carried over.
    m_signature = Signature();
    m_signature.user = user.toQString();
    m_signature.objectType = objectType;
    m_signature.objectName = objectName.toQString();
    m_signature.category = m_category;
    m_signature.comment = comment.toQString();
    record.action = AuditorBase::SignOff;
    m_record = record;
    m_pending = true;
    if (m_recordId != 0) {
        const int rc = StoreSigned(*context->Connection(), m_recordId, m_recordVersion);
        // Cleared even when storing failed, so a later StoreSigned cannot write this signature.
        m_pending = false;
        if (rc != 0)
            return rc;
    }
    // Reached only when nothing failed, so a signature that could not be stored leaves the failure
    // count as it was.
    User::ResetFailures(shared, user, true);
    failedCount = 0;
    PutATComment(comment);
    return Proceed;
}

int SysObjSignOff::StoreSigned(SqlConnection& target, quint32 id, int version)
{
    // With nothing pending this succeeds without writing, so a caller may use it after a save that
    // needed no signature.
    if (!m_pending)
        return 0;
    m_signature.recordId = id;
    m_signature.recordVersion = version;
    return Store(target, m_signature, m_record);
}

int SysObjSignOff::StoreSigned(quint32 id, int version)
{
    // Tested before the connection, so that a missing connection is an error only when there is
    // something to store.
    if (!m_pending)
        return 0;
    ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || context->Connection() == nullptr)
        return SQL_ERR_NO_CONNECTION;
    return StoreSigned(*context->Connection(), id, version);
}

int SysObjSignOff::Store(SqlConnection& target, const Signature& signature, const AuditRecord& audit)
{
    // Inside a caller's transaction this neither commits nor rolls back: on a non-zero result the
    // caller must roll back, or the signature could remain without its audit record.
    const bool own = !target.InTransaction();
    quint32 id = 0;
    int rc = own ? target.Begin() : 0;
    if (rc == 0)
        rc = InsertSignature(target, signature, id);
    // A copy, because WriteSignatureAudit fills in the id and hash, and the caller's record must
    // stay unchanged.
    AuditRecord record = audit;
    if (rc == 0)
        rc = WriteSignatureAudit(target, id, record);
    if (own) {
        // A failed commit is returned as well, so 0 means that both rows are committed when the
        // transaction is our own.
        if (rc == 0)
            rc = target.Commit();
        else
            target.Rollback();
    }
    return rc;
}
