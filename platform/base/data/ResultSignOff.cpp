/*
 * Decides who may sign a result at level 1 or 2 and writes the signatures. Validate judges the
 * request as a whole and ValidateResult each single result; Sign repeats neither check, so both
 * belong before it. A Signer does the signing: Open checks the password and picks the session,
 * ChoosePassword follows when the password must be replaced, and Sign writes one result per call
 * in its own transaction. Sign works only while m_connection is set, which Open or ChoosePassword
 * does as its last step.
 */
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/LogOnRole.h>
#include <base/data/Password.h>
#include <base/data/ProjectAccess.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/ResultSignOff.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysObjSignOff.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/User.h>
#include <set>

namespace {

// Administrators hold each privilege by their user type alone, so their privilege set may lack the
// number asked for.
bool resultSignOffUserHolds(const User& user, const std::set<int>& privileges, int privilege)
{
    return user.userTypeId == User::kAdministratorType || privileges.count(privilege) != 0;
}

// The table and the sign-off count column of a result kind.
QString resultSignOffTable(bool validationResult)
{
    return validationResult ? QStringLiteral("VALTESTRESULT") : QStringLiteral("RESULT");
}

// A right password that still signs nothing before its owner chose another: one an administrator set
// or the upgrade derived, one older than the PasswordsExpire policy allows, or the user's own name.
int resultSignOffMustChoose(SqlConnection& shared, const User& account, const Password& password, bool& must)
{
    must = account.forceNewPassword;
    // Zero days turns expiry off. The policy is read in either case, but an account already forced
    // to change skips the expiry check.
    if (const int days = SysPolicyBase::Value(shared, QStringLiteral("PasswordsExpire"), 0);
        !must && days > 0)
        if (const int rc = User::HasExpired(shared, account, days, must); rc != 0)
            return rc;
    if (!must) {
        QByteArray clear = password.Reveal();
        // The comparison ignores case: an account "Lab1" with the password "lab1" must choose
        // another. The clear copy lives only for this comparison and is wiped right after.
        must = qstricmp(clear.constData(), account.name.toQString().toUtf8().constData()) == 0;
        Password::Wipe(clear);
    }
    return 0;
}

// The stored report method a new signature names; on the server only through the owner's function, which
// names the method of a signature of the same transaction only.
int resultSignOffNameMethod(SqlConnection& target, quint32 signOffId, quint32 methodId)
{
    const bool onServer = target.GetBackend() == SqlConnection::Backend::PostgreSQL;
    SqlCursor cursor(false, &target);
    int rc =
        cursor.Execute(onServer ? QStringLiteral("SELECT SIGNOFF_NAME_REPORT_METHOD(CAST(:id AS BIGINT), "
                                                 "CAST(:method AS BIGINT))")
                                : QStringLiteral("UPDATE SIGNOFF SET REPORTMETH_ID = :method WHERE ID = :id"),
                       {{"id", qint64(signOffId)}, {"method", qint64(methodId)}});
    // The function is called through a SELECT, so its row is fetched too; a call that gives no row
    // then counts as a failure and Sign rolls back.
    if (rc == 0 && onServer)
        rc = cursor.Fetch();
    return rc;
}

} // namespace

// The return value carries only database failures. A refusal returns 0 with out.refusal set, so a
// caller must look at both. The checks stop at the first refusal, and their order decides which
// one the user sees.
int ResultSignOff::Validate(SqlConnection& shared, const CString& user, int level, const CString& reason,
                            bool, const Ids&, const Scope& scope, Answer& out)
{
    out = Answer();
    User account;
    if (const int rc = User::Fetch(shared, user, account); rc != 0) {
        // An unknown name is an answer to the request, not a failure of the database.
        if (rc != LOGON_UNKNOWN_USER)
            return rc;
        out.refusal = UnknownSigner;
        out.value = user;
        return 0;
    }
    if (account.disabled) {
        out.refusal = SignerDisabled;
        out.value = account.name;
        return 0;
    }
    ProjectBase project;
    if (const int rc = ProjectBase::Fetch(shared, scope.project, project); rc != 0)
        return rc;
    std::set<int> privileges;
    if (const int rc = User::FetchPrivileges(shared, account.userTypeId, privileges); rc != 0)
        return rc;
    // The signer may open the project as the log-on would let it: by its grants, or everywhere.
    bool mayOpen = false;
    if (const int rc = ProjectAccess::MayOpen(shared, account, privileges, project.id, mayOpen); rc != 0)
        return rc;
    if (!mayOpen) {
        out.refusal = NoProjectAccess;
        return 0;
    }
    if (project.locked || project.unavailable) {
        // A project that is both locked and unavailable is reported as locked.
        out.refusal = project.locked ? ProjectLocked : ProjectUnavailable;
        return 0;
    }
    const CString trimmed = CString(reason).Trim();
    // Blanks alone are no reason, yet the length is taken from the untrimmed text: 255 characters
    // pass, 256 are refused.
    if (trimmed.IsEmpty() || reason.toQString().size() > kReasonLength) {
        out.refusal = BadReason;
        out.value = CString(QString::number(kReasonLength));
        return 0;
    }
    // The level's name goes before the reason: the whole must fit, or the record would keep a cut reason.
    if (scope.storedReason.toQString().size() > kReasonLength) {
        // A reason can pass the check above and still fail here: 250 characters behind a
        // ten-character level text make 260.
        out.refusal = ReasonTooLong;
        out.value = CString(QString::number(kReasonLength));
        return 0;
    }
    if (!resultSignOffUserHolds(account, privileges, level == 2 ? kLevel2Privilege : kLevel1Privilege)) {
        out.refusal = level == 2 ? NoLevel2Privilege : NoLevel1Privilege;
        out.value = account.name;
        return 0;
    }
    // The privilege to lock channels matters only when a level 2 request asks for the lock; at
    // level 1 the flag is ignored.
    if (level == 2 && scope.lockChannels &&
        !resultSignOffUserHolds(account, privileges, kLockChannelsPrivilege)) {
        out.refusal = SignerMayNotLock;
        out.value = account.name;
        return 0;
    }
    // A signature names the stored report method it was given under.
    if (!scope.methodSaved)
        out.refusal = MethodNotSaved;
    return 0;
}

// Reads the result's state first, then its signatures, and derives the status from both. As in
// Validate, a result that cannot be signed is a status with return value 0, not an error.
int ResultSignOff::ValidateResult(SqlConnection& project, const CString& signer, int level, quint32 id,
                                  bool validationResult, int& status)
{
    // The early returns below rely on this start value: an unknown, removed or superseded result
    // leaves it as it is.
    status = NotSignable;
    SqlCursor result(false, &project);
    // A validation result has no such flags in this query, so the constant 0 means that its
    // existence alone decides.
    int rc = result.Execute(validationResult
                                ? QStringLiteral("SELECT 0 FROM VALTESTRESULT WHERE ID = :id")
                                : QStringLiteral("SELECT REMOVED + SUPERSEDED FROM RESULT WHERE ID = :id"),
                            {{"id", qint64(id)}});
    if (rc == 0)
        rc = result.Fetch();
    if (rc == SQL_NO_DATA)
        return 0;
    if (rc != 0)
        return rc;
    // The sum is nonzero as soon as one flag is set: 0 + 1 for a superseded result ends here.
    if (result.Int(0) != 0)
        return 0;
    // Who signed the result at each level so far.
    SqlCursor signatures(false, &project);
    rc = signatures.Execute(
        QStringLiteral("SELECT CATEGORY, USR FROM SIGNOFF WHERE OBJTYPE = :type AND "
                       "OBJID = :id AND CATEGORY IN (1, 2)"),
        {{"type", validationResult ? kValidationResultObjectType : kResultObjectType}, {"id", qint64(id)}});
    bool signedAtLevel = false;
    bool level1 = false;
    bool level1BySigner = false;
    // The loop ends on a nonzero code. SQL_NO_DATA is the normal end of the rows; another code is
    // a failure and is returned below.
    while (rc == 0 && (rc = signatures.Fetch()) == 0) {
        const int signedLevel = signatures.Int(0);
        signedAtLevel = signedAtLevel || signedLevel == level;
        if (signedLevel == 1) {
            level1 = true;
            level1BySigner =
                level1BySigner || signatures.Text(1).compare(signer.toQString(), Qt::CaseInsensitive) == 0;
        }
    }
    if (rc != SQL_NO_DATA)
        return rc;
    // AlreadySigned goes first, so a finished level is not reported as lacking level 1. With level
    // 1 signed by user A, a level 2 request by A gives NeedsLevel1 and one by user B gives
    // MaySign.
    if (signedAtLevel)
        status = AlreadySigned;
    else if (level == 2 && (!level1 || level1BySigner))
        status = NeedsLevel1;
    else
        status = MaySign;
    return 0;
}

// Defined here, where SqlConnection is a complete type: the header only declares it, and the
// unique_ptr members need the full type to delete it.
ResultSignOff::Signer::Signer() = default;
ResultSignOff::Signer::~Signer() = default;

// Each path clears the password, also those that fail. Without an answer of 1 from the check no
// session stays behind.
int ResultSignOff::Signer::Open(ProjectContext& context, const CString& user, Password& password)
{
    // A Signer can be opened again: the earlier signer's sessions and the pointers into them go
    // first, so a failed attempt cannot leave the old session usable.
    m_own.reset();
    m_ownShared.reset();
    m_connection = m_pending = m_shared = nullptr;
    m_context = &context;
    SqlConnection* shared = context.Shared();
    SqlConnection* project = context.Connection();
    if (shared == nullptr || project == nullptr) {
        password.Clear();
        return SQL_ERR_NO_CONNECTION;
    }
    const bool asRole =
        shared->Location().userRoles && shared->GetBackend() == SqlConnection::Backend::PostgreSQL;
    int answer = 0;
    if (asRole) {
        // The server checks the password by the log-on itself; the sessions are then the signer's.
        SqlDatabaseLocation as;
        int rc = LogOnRole::Connect(shared->Location(), user, password, as, m_ownShared);
        // The project session is opened from the signer's shared one, so the signature rows are
        // written under the signer's role too.
        if (rc == 0)
            rc = m_ownShared->OpenAnother(m_own, project->Schema());
        // The server's refusal of the log-on becomes the wrong-password code, so both ways of
        // checking give the caller the same answers.
        answer = ::User::CheckAnswer(rc == SQL_ERR_AUTH ? LOGON_WRONG_PASSWORD : rc);
    } else {
        answer = ::User::CheckPassword(*shared, user, password);
    }
    ::User account;
    bool mustChoose = false;
    if (answer == 1) {
        int rc = ::User::Fetch(*shared, user, account);
        // This needs the typed password and must run before it is cleared below.
        if (rc == 0)
            rc = resultSignOffMustChoose(*shared, account, password, mustChoose);
        if (rc != 0)
            answer = rc;
    }
    password.Clear();
    if (answer != 1) {
        m_own.reset();
        m_ownShared.reset();
        return answer;
    }
    m_shared = asRole ? m_ownShared.get() : shared;
    // The name as stored, not as typed, goes into signatures and audit records.
    m_user = account.name;
    m_project = context.ProjectName();
    SqlConnection* signing = asRole ? m_own.get() : project;
    if (mustChoose) {
        // Held back in m_pending: m_connection stays null, so IsOpen is false and Sign refuses
        // until ChoosePassword has succeeded.
        m_pending = signing;
        return kMustChoosePassword;
    }
    m_connection = signing;
    return 1;
}

int ResultSignOff::Signer::ChoosePassword(const Password& chosen)
{
    // Valid only after Open returned kMustChoosePassword. Success clears m_pending, so a second
    // call ends here.
    if (m_pending == nullptr || m_shared == nullptr || m_context == nullptr)
        return SQL_ERR_NO_CONNECTION;
    int rc = ::User::SetPassword(*m_shared, m_user, chosen);
    if (rc != 0)
        return rc;
    // The logged-on user who signs keeps a session that logs on again with the new password.
    if (m_user.CompareNoCase(m_context->UserName()) == 0)
        m_context->PasswordChanged(chosen);
    AuditRecord changed;
    changed.action = AuditorBase::UserChanged;
    changed.user = m_user;
    changed.station = Environment::ComputerName();
    changed.text1 = m_user;
    changed.text2 = "password";
    if (rc = AuditorBase::Write(*m_shared, changed); rc != 0)
        return rc;
    // Signing opens only after the new password is stored and its audit record written.
    m_connection = m_pending;
    m_pending = nullptr;
    return 0;
}

// The signature goes first because the report method and the audit record refer to its id. The
// steps run while rc is 0; a failure skips the rest and rolls back, so signOffId counts only when
// 0 is returned.
int ResultSignOff::Signer::Sign(const Request& request, quint32& signOffId)
{
    if (m_connection == nullptr)
        return SQL_ERR_NO_CONNECTION;
    SqlConnection& target = *m_connection;
    SysObjSignOff::Signature signature;
    signature.user = m_user.toQString();
    signature.objectType = request.validationResult ? kValidationResultObjectType : kResultObjectType;
    signature.recordId = request.resultId;
    // The signer text travels in the signature's objectName field; the result itself is named by
    // type and id.
    signature.objectName = request.signerText.toQString();
    signature.category = request.level;
    signature.comment = request.reasonText.toQString();
    AuditRecord record;
    record.action =
        request.validationResult
            ? (request.level == 2 ? AuditorBase::ValidationResultSignedLevel2
                                  : AuditorBase::ValidationResultSignedLevel1)
            : (request.level == 2 ? AuditorBase::ResultSignedLevel2 : AuditorBase::ResultSignedLevel1);
    record.user = m_user;
    record.station = request.station;
    record.project = m_project;
    record.text1 = request.reportMethod;
    record.comment = request.reasonText;
    record.key = request.validationResult ? AuditorBase::MakeValidationResultRecordKey(request.resultId)
                                          : AuditorBase::MakeResultRecordKey(request.resultId);
    int rc = target.Begin();
    if (rc == 0)
        rc = SysObjSignOff::InsertSignature(target, signature, signOffId);
    if (rc == 0 && request.reportMethodId != 0)
        rc = resultSignOffNameMethod(target, signOffId, request.reportMethodId);
    SqlCursor count(false, &target);
    if (rc == 0)
        rc = count.Execute(QStringLiteral("UPDATE %1 SET SIGNOFFCOUNT = SIGNOFFCOUNT + 1 WHERE ID = :id")
                               .arg(resultSignOffTable(request.validationResult)),
                           {{"id", qint64(request.resultId)}});
    // Exactly one row must have been raised. If the result is gone by now, the update touches
    // none, and SQL_NO_DATA makes the signature roll back with it.
    if (rc == 0 && count.RowsAffected() != 1)
        rc = SQL_NO_DATA;
    if (rc == 0)
        rc = SysObjSignOff::WriteSignatureAudit(target, signOffId, record);
    if (rc == 0)
        rc = target.Commit();
    else
        target.Rollback();
    return rc;
}

CString ResultSignOff::SignerText(const CString& user, const CString& fullName)
{
    // User "lab1" with the full name "Lab User" gives "Lab User (lab1)". Both texts are filled in
    // by one arg call, so a "%2" inside a full name is not replaced.
    return fullName.IsEmpty()
               ? user
               : CString(QStringLiteral("%1 (%2)").arg(fullName.toQString(), user.toQString()));
}

CString ResultSignOff::Station(const CString& computer, const CString& client)
{
    // Computer "PC7" with client "TS2" gives "PC7*TS2*".
    return client.IsEmpty() ? computer
                            : CString(QStringLiteral("%1*%2*").arg(computer.toQString(), client.toQString()));
}
