// Signing off the results of the report shown in the report window: two sides, level 1 and level 2,
// each with its signer's user name, password and reason. A modeless window the report view makes once
// and shows on each sign-off command; it checks the request and the signer, stores one signature per
// result that may be signed, audits every signature and every refusal, and can lock the channels of
// the results signed at level 2. The base windows' SignOffDlg is the prompt of a single signature; this
// one lives in the audit namespace.
#pragma once

#include <base/data/Ids.h>
#include <base/data/Password.h>
#include <base/data/ResultSignOff.h>
#include <base/ui/MDialog.h>
#include <framework/core/CString.h>
#include <memory>
#include <resources/ResourceIds.h>
#include <vector>

namespace audit {

// What the dialog asks of the report it signs.
class SignOffReport
{
public:
    virtual ~SignOffReport() = default;
    // The results are validation results.
    virtual bool IsValidationReport() const = 0;
    // The report's choice to lock the channels of results signed at level 2.
    virtual bool GetLockChannels() const = 0;
    virtual void SetLockChannels(bool lock) = 0;
    // The report method's name when the report is shown with it as stored, else empty.
    virtual CString SavedMethodName() const = 0;
    // The stored version of that method, or 0 when the report is not shown with it as stored.
    virtual quint32 SavedMethodId() const = 0;
    // Stores the report as shown under the signatures just given (the first holds the pages): 0,
    // kImageNoPages, kImageNotMade or the database's code.
    static constexpr int kImageNoPages = 1;
    static constexpr int kImageNotMade = 2;
    virtual int StoreImage(const std::vector<quint32>& signOffIds) = 0;
    // The printer or folder archive copies go to; empty when there are none.
    virtual QString ArchiveTarget() const = 0;
    // Prints the archive copy of the report signed under `signOffId`: 0, kArchiveNoPrinter or another
    // failure.
    static constexpr int kArchiveNoPrinter = 2;
    virtual int PrintArchive(const QString& target, quint32 signOffId) = 0;
};

class SignOffDlg : public MDialog
{
    DECLARE_DYNAMIC(SignOffDlg)
public:
    // The message the parent gets after results were signed; LPARAM is how many.
    static constexpr UINT kSignedMessage = 0x4EA;
    static constexpr UINT_PTR kInactivityTimer = 1;

    SignOffDlg(CWnd* view, const CString& defaultUser, const Ids* ids, SignOffReport* report);
    ~SignOffDlg() override;

    // Makes the hidden window.
    BOOL Create();
    // 1 when the report now shown may be signed; the view sets it before UpdateControls.
    int m_available = 0;
    // Enables the sides and shows how many results are to be signed.
    void UpdateControls();
    // Empties both password edits.
    void ClearPasswords();

    // Checks side `side` (0 level 1, 1 level 2) and its signer; true when the signer may sign.
    bool Authenticate(int side);
    // Signs the results for the side after Authenticate; true when anything was signed.
    bool StoreSignOff(int side);

    // The ids written for a message: ", " between them, a new line before the 1st, 11th, 21st … and
    // at most 100 of them, then a line telling how many more there are.
    static CString FormatIds(const Ids& ids);
    // The reason stored with a signature: the level's name and the reason.
    static CString ReasonText(int side, const CString& reason);

    CString m_user[2];
    CString m_reason[2];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSign1() { onSign(0); }
    void OnSign2() { onSign(1); }
    void OnLockChannels();
    void OnPasswordChange1() { onPasswordChange(0); }
    void OnPasswordChange2() { onPasswordChange(1); }
    void OnUserChange1() { onUserChange(0); }
    void OnUserChange2() { onUserChange(1); }
    void OnPasswordFocus1() { SetDefID(signButton(0)); }
    void OnPasswordFocus2() { SetDefID(signButton(1)); }
    void OnReasonSelect1() { onReasonSelect(0); }
    void OnReasonSelect2() { onReasonSelect(1); }
    void OnReasonEdit1() { onReasonEdit(0); }
    void OnReasonEdit2() { onReasonEdit(1); }
    DECLARE_MESSAGE_MAP()

private:
    static UINT signButton(int side);
    void onSign(int side);
    void onPasswordChange(int side);
    void onUserChange(int side);
    void onReasonSelect(int side);
    void onReasonEdit(int side);
    void startInactivityTimer();
    void stopInactivityTimer();
    // Empties the passwords, and the user names under the inactivity policy.
    void forgetSigners();
    bool lockChannelsAllowed() const;
    bool validationResults() const;
    CString station() const;
    // A refusal: its audit record (under the side's signer) and its message.
    void refuse(int side, const CString& auditText, const CString& message, UINT icon = MB_ICONSTOP);
    void audit(int side, const CString& text);
    // The results a side could not sign: one message and one audit record for each kind of reason.
    // A signer whose password is right but must be changed: true once a new one was chosen and stored;
    // declining closes the signer's account.
    bool choosePassword(int side, ResultSignOff::Signer& signer, const Password& typed);
    void reportUnsigned(int side, const Ids& already, const Ids& notSignable, const Ids& needsLevel1);
    void showUnsigned(int side, const CString& text, const CString& auditText);
    void lockResultChannels(const Ids& signedIds);
    // Under the SaveRptAfterSignoff policy, the report as signed is kept under the signatures.
    void saveReportImage(const std::vector<quint32>& signOffIds);
    void printArchiveCopy(quint32 signOffId);

    CWnd* m_view;
    CString m_defaultUser;
    const Ids* m_ids;
    SignOffReport* m_report;
    UINT_PTR m_timer = 0;
    // The signer's session between Authenticate and StoreSignOff.
    std::unique_ptr<ResultSignOff::Signer> m_signer;
};

} // namespace audit
