// Signatures given to reported results, at level 1 (reviewed) and level 2 (approved), each by its own
// signer. The rules say who may sign which results at which level; the signer's session checks the
// password and writes each result's signature, its raised count and its audit record as one change.
#pragma once

#include <QtGlobal>
#include <base/data/Ids.h>
#include <framework/core/CString.h>
#include <memory>

class Password;
class ProjectContext;
class SqlConnection;

class ResultSignOff
{
public:
    // Privileges of the signer for each level, and of the logged-on user for locking the channels.
    static constexpr int kLevel1Privilege = 96;
    static constexpr int kLevel2Privilege = 97;
    static constexpr int kLockChannelsPrivilege = 59;
    // SIGNOFF.OBJTYPE of a result's and a validation result's signature.
    static constexpr int kResultObjectType = 4;
    static constexpr int kValidationResultObjectType = 51;
    // SIGNOFF.REASON holds this much.
    static constexpr qsizetype kReasonLength = 255;

    // Why a request is refused as a whole (0 when it is not).
    enum Refusal
    {
        Allowed = 0,
        UnknownSigner = 1,      // value: the name typed
        BadReason = 2,          // value: the longest reason
        NoProjectAccess = 4,    // the signer may not open the project the results are in
        ProjectLocked = 5,      // the project is locked: nothing in it changes
        ProjectUnavailable = 6, // the project is unavailable (an administrator took it out of use)
        SignerDisabled = 7,     // value: the name
        NoLevel1Privilege = 8,  // results: 22235, validation results: 22320
        NoLevel2Privilege = 9,
        SignerMayNotLock = 10, // level 2 asked to lock the channels; the signer may not lock them
        MethodNotSaved = 11,   // the report is not shown with its report method as stored
        ReasonTooLong = 12,    // value: the length the stored reason (level and reason) may have
    };
    // What the request is about besides the signer: the project, whether level 2 is to lock the channels
    // and whether the report method is stored as the report shows it.
    struct Scope
    {
        CString project;
        bool lockChannels = false;
        bool methodSaved = true;
        // The reason as stored (level and reason); it must fit the record.
        CString storedReason;
    };
    struct Answer
    {
        int refusal = Allowed;
        CString value;
    };
    // Judges the request of `user` to sign `ids` at `level` for `reason` (ValidateSignOff): the signer
    // exists, is enabled, may open the project and holds the level's privilege (and, to lock channels at
    // level 2, the privilege to lock them); the project is open to change; the reason is given and fits
    // as stored; the report method is stored. What each result allows is ValidateResult's.
    static int Validate(SqlConnection& shared, const CString& user, int level, const CString& reason,
                        bool validationResults, const Ids& ids, const Scope& scope, Answer& out);

    // What may happen to one result (ValidateSignOffResult).
    enum Status
    {
        MaySign = 0,
        AlreadySigned = 1, // at this level
        NotSignable = 2,   // removed, superseded by a newer result, or unknown
        NeedsLevel1 = 3,   // level 2 without a level-1 signature, or by the level-1 signer
    };
    static int ValidateResult(SqlConnection& project, const CString& signer, int level, quint32 id,
                              bool validationResult, int& status);

    // The session the signer signs with. On a server that knows each user as a role of its own it is a
    // short-lived session opened as the signer with the typed password, so the server checks the
    // password and names the signer in each row; otherwise the logged-on user's session, after the
    // password was checked against the stored hash.
    class Signer
    {
    public:
        Signer();
        ~Signer();
        // The password was right, but its owner must choose another before signing: an administrator
        // set it, it expired under the PasswordsExpire policy, or it is the user's own name.
        static constexpr int kMustChoosePassword = 3;
        // User::CheckPassword's answers (1 correct, 0 wrong, 2 disabled, other codes) or
        // kMustChoosePassword; the password is wiped. After 1 the session is open.
        int Open(ProjectContext& context, const CString& user, Password& password);
        // After kMustChoosePassword: the signer's new password stored, in the signer's own session where
        // the server knows users as roles, and audited as a change of the user; then the session is open.
        // 0 or the database's code.
        int ChoosePassword(const Password& chosen);
        bool IsOpen() const { return m_connection != nullptr; }
        SqlConnection* Connection() const { return m_connection; }
        const CString& User() const { return m_user; }

        // One result's signature: the row (with the signer text and the reason text), the result's
        // raised sign-off count and the audit record (139/140, validation results 503/504) in one
        // transaction. `signOffId` receives the row's id.
        struct Request
        {
            int level = 1;
            quint32 resultId = 0;
            bool validationResult = false;
            CString signerText;
            CString reasonText;
            CString reportMethod;       // the saved report method's name, or empty
            quint32 reportMethodId = 0; // the stored version of that method, or 0
            CString station;
        };
        int Sign(const Request& request, quint32& signOffId);

    private:
        // Where the signer's account is changed: the signer's own shared session, or the logged-on one.
        std::unique_ptr<SqlConnection> m_ownShared;
        SqlConnection* m_shared = nullptr;
        SqlConnection* m_pending = nullptr;
        ProjectContext* m_context = nullptr;
        std::unique_ptr<SqlConnection> m_own;
        SqlConnection* m_connection = nullptr;
        CString m_user;
        CString m_project;
    };

    // The signer's text stored with a signature: "Full Name (user)", or the user name.
    static CString SignerText(const CString& user, const CString& fullName);
    // The station a record names: the computer, or "computer*client*" for a terminal-server client.
    static CString Station(const CString& computer, const CString& client);
};
