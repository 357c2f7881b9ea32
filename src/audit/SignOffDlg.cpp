/*
 * Signs results off at two levels from one modeless dialog that Cancel hides rather than destroys.
 * Side 0 is level 1 and side 1 is level 2; both work on the id list and the report given to the
 * constructor, which are held as pointers and must stay alive. A sign button runs Authenticate,
 * which leaves an open signer in m_signer, and then StoreSignOff, which signs id by id, reports
 * what was left out, tells the view and stores or prints the report. An inactivity timer cancels
 * the dialog when the policy sets one.
 */
#include "SignOffDlg.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/MsgBoard.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysPolicyBase.h>
#include <base/data/User.h>
#include <base/ui/DefaultStrings.h>
#include <base/ui/NewPasswordDlg.h>
#include <base/ui/SecretText.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/ChromDB.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/resultsignoff_ids.h>

namespace audit {

namespace {

// FormatIds breaks the line after ten ids and lists at most a hundred, so that a message box stays
// readable however many results are refused.
constexpr int kSignOffIdsPerLine = 10;
constexpr int kSignOffIdsShown = 100;

// These tables are indexed by side, so their entries must keep the same order: index 0 for level
// 1, index 1 for level 2.
const UINT kSignOffUserEdit[2] = {IDC_RESULT_SIGNOFF_USER1, IDC_RESULT_SIGNOFF_USER2};
const UINT kSignOffPasswordEdit[2] = {IDC_RESULT_SIGNOFF_PASSWORD1, IDC_RESULT_SIGNOFF_PASSWORD2};
const UINT kSignOffReasonCombo[2] = {IDC_RESULT_SIGNOFF_REASON1, IDC_RESULT_SIGNOFF_REASON2};
const int kSignOffReasonCategory[2] = {DefaultStrings::SignOffReasons, DefaultStrings::SignOffReasons2};

// An empty category gives an empty reason, and UpdateControls then keeps that side's sign button
// disabled until a reason is entered.
CString signOffFirstReason(int category)
{
    const std::vector<CString> reasons = DefaultStrings::GetStrings(category);
    return reasons.empty() ? CString() : reasons.front();
}

} // namespace

IMPLEMENT_DYNAMIC(SignOffDlg, MDialog)

BEGIN_MESSAGE_MAP(SignOffDlg, MDialog)
ON_WM_TIMER()
ON_WM_SHOWWINDOW()
ON_BN_CLICKED(IDC_RESULT_SIGNOFF_SIGN1, &SignOffDlg::OnSign1)
ON_BN_CLICKED(IDC_RESULT_SIGNOFF_SIGN2, &SignOffDlg::OnSign2)
ON_BN_CLICKED(IDC_RESULT_SIGNOFF_LOCK, &SignOffDlg::OnLockChannels)
ON_EN_CHANGE(IDC_RESULT_SIGNOFF_PASSWORD1, &SignOffDlg::OnPasswordChange1)
ON_EN_CHANGE(IDC_RESULT_SIGNOFF_PASSWORD2, &SignOffDlg::OnPasswordChange2)
ON_EN_CHANGE(IDC_RESULT_SIGNOFF_USER1, &SignOffDlg::OnUserChange1)
ON_EN_CHANGE(IDC_RESULT_SIGNOFF_USER2, &SignOffDlg::OnUserChange2)
ON_EN_SETFOCUS(IDC_RESULT_SIGNOFF_PASSWORD1, &SignOffDlg::OnPasswordFocus1)
ON_EN_SETFOCUS(IDC_RESULT_SIGNOFF_PASSWORD2, &SignOffDlg::OnPasswordFocus2)
ON_CBN_SELCHANGE(IDC_RESULT_SIGNOFF_REASON1, &SignOffDlg::OnReasonSelect1)
ON_CBN_SELCHANGE(IDC_RESULT_SIGNOFF_REASON2, &SignOffDlg::OnReasonSelect2)
ON_CBN_EDITCHANGE(IDC_RESULT_SIGNOFF_REASON1, &SignOffDlg::OnReasonEdit1)
ON_CBN_EDITCHANGE(IDC_RESULT_SIGNOFF_REASON2, &SignOffDlg::OnReasonEdit2)
ON_CBN_SELENDOK(IDC_RESULT_SIGNOFF_REASON1, &SignOffDlg::OnReasonEdit1)
ON_CBN_SELENDOK(IDC_RESULT_SIGNOFF_REASON2, &SignOffDlg::OnReasonEdit2)
END_MESSAGE_MAP()

SignOffDlg::SignOffDlg(CWnd* view, const CString& defaultUser, const Ids* ids, SignOffReport* report)
    : MDialog(IDD_RESULT_SIGNOFF, view), m_view(view), m_defaultUser(defaultUser), m_ids(ids),
      m_report(report)
{
    // The default user is filled in only when the policy sets no inactivity limit. With a limit
    // the names start empty, just as forgetSigners empties them whenever the dialog is shown or
    // cancelled.
    for (int side = 0; side < 2; ++side) {
        m_reason[side] = signOffFirstReason(kSignOffReasonCategory[side]);
        if (SysPolicyBase::EnforceSignOffInactivity() == 0)
            m_user[side] = defaultUser;
    }
}

SignOffDlg::~SignOffDlg() = default;

BOOL SignOffDlg::Create()
{
    if (!MDialog::Create(IDD_RESULT_SIGNOFF, m_view))
        return FALSE;
    // Made on the first command, shown by the view.
    ShowWindow(SW_HIDE);
    return TRUE;
}

UINT SignOffDlg::signButton(int side)
{
    return side == 0 ? IDC_RESULT_SIGNOFF_SIGN1 : IDC_RESULT_SIGNOFF_SIGN2;
}

BOOL SignOffDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    // The combos are filled before UpdateData writes the preset reasons into them, so the text has
    // its list to be matched against.
    for (int side = 0; side < 2; ++side)
        if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kSignOffReasonCombo[side])))
            DefaultStrings::FillCombo(*combo, kSignOffReasonCategory[side]);
    UpdateData(FALSE);
    return TRUE;
}

// The passwords are left out of the exchange on purpose of use: no member holds them, and
// Authenticate takes them straight from the edit when a signature is asked for.
void SignOffDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    for (int side = 0; side < 2; ++side) {
        DDX_Text(pDX, kSignOffUserEdit[side], m_user[side]);
        DDX_CBString(pDX, kSignOffReasonCombo[side], m_reason[side]);
    }
    // The lock choice lives in the report, not in the dialog. Each UpdateData(TRUE) therefore
    // changes the report at once, and without a report the box shows unchecked and nothing is
    // kept.
    int lock = m_report != nullptr && m_report->GetLockChannels() ? 1 : 0;
    DDX_Check(pDX, IDC_RESULT_SIGNOFF_LOCK, lock);
    if (pDX->m_bSaveAndValidate && m_report != nullptr)
        m_report->SetLockChannels(lock != 0);
}

bool SignOffDlg::validationResults() const
{
    // Without a report the results count as ordinary ones, not as validation results.
    return m_report != nullptr && m_report->IsValidationReport();
}

void SignOffDlg::UpdateControls()
{
    // The view may call this before the window exists; nothing is touched then, nor when there is
    // no id list.
    if (m_ids == nullptr || !IsWindow())
        return;
    // Both sides need at least one result and a reason. Whether a result still lacks its first
    // signature is not asked here but for each id in StoreSignOff.
    for (int side = 0; side < 2; ++side)
        GetDlgItem(signButton(side))
            ->EnableWindow(m_available != 0 && !m_ids->empty() && !m_reason[side].IsEmpty());
    const int count = int(m_ids->size());
    SetDlgItemText(IDC_RESULT_SIGNOFF_COUNT, count == 1
                                                 ? Resources::format(IDS_RESULT_SIGNOFF_COUNT_ONE, count)
                                                 : Resources::format(IDS_RESULT_SIGNOFF_COUNT, count));
    // The enabled state matters beyond its looks: lockResultChannels reads it and locks nothing
    // while the box is disabled.
    GetDlgItem(IDC_RESULT_SIGNOFF_LOCK)
        ->EnableWindow(!validationResults() && SysPolicyBase::EnforceLockChannelsOnSignoff());
}

void SignOffDlg::ClearPasswords()
{
    for (const UINT edit : kSignOffPasswordEdit)
        if (IsWindow())
            SetDlgItemText(edit, CString());
}

// Passwords go each time, but the names only under an inactivity policy. Members and edits are
// both emptied, so that a later exchange in either direction cannot bring a name back.
void SignOffDlg::forgetSigners()
{
    ClearPasswords();
    if (SysPolicyBase::EnforceSignOffInactivity() != 0) {
        m_user[0].Empty();
        m_user[1].Empty();
        for (const UINT edit : kSignOffUserEdit)
            SetDlgItemText(edit, CString());
    }
}

void SignOffDlg::startInactivityTimer()
{
    // The running timer is killed first, so each call starts the full period again. A policy of 5
    // minutes gives 5 * 60000 = 300000 ms; 0 starts no timer.
    stopInactivityTimer();
    if (const int minutes = SysPolicyBase::EnforceSignOffInactivity(); minutes > 0 && IsWindow())
        m_timer = SetTimer(kInactivityTimer, UINT(minutes) * 60000u);
}

void SignOffDlg::stopInactivityTimer()
{
    if (m_timer != 0 && IsWindow())
        KillTimer(m_timer);
    // Zero stands for no timer, which makes a second stop harmless.
    m_timer = 0;
}

void SignOffDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kInactivityTimer)
        return;
    // A window timer repeats until killed, so it is stopped before the cancel is asked for. The
    // cancel is posted, not called, and so runs through the normal command path after this handler
    // has returned.
    stopInactivityTimer();
    PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void SignOffDlg::OnShowWindow(BOOL bShow, UINT)
{
    startInactivityTimer();
    forgetSigners();
    // This comes after forgetSigners because emptying an edit can raise its change notification,
    // and those handlers make a sign button the default. With Cancel as the default, Enter signs
    // nothing until somebody starts to fill in a side.
    SetDefID(IDCANCEL);
    if (bShow) {
        UpdateControls();
        GotoDlgCtrl(GetDlgItem(kSignOffUserEdit[0]));
    }
}

void SignOffDlg::OnCancel()
{
    // Cancelling also drops a signer that is still held, so the next showing begins with no
    // authenticated person.
    stopInactivityTimer();
    forgetSigners();
    m_signer.reset();
    // The view keeps the window for the next command.
    ShowWindow(SW_HIDE);
}

// One press is one authentication. The signer is dropped even when StoreSignOff returned early,
// and the timer, which Authenticate stopped, runs again whatever the outcome.
void SignOffDlg::onSign(int side)
{
    if (Authenticate(side))
        StoreSignOff(side);
    m_signer.reset();
    startInactivityTimer();
}

void SignOffDlg::onPasswordChange(int side)
{
    // Typing on a side makes its sign button the default, so Enter after the password signs at the
    // level being filled in.
    SetDefID(signButton(side));
    startInactivityTimer();
}

void SignOffDlg::onUserChange(int side)
{
    // The members are refreshed from the controls first, because UpdateControls decides from the
    // members and not from what the edits show.
    UpdateData(TRUE);
    UpdateControls();
    SetDefID(signButton(side));
    startInactivityTimer();
}

void SignOffDlg::onReasonSelect(int side)
{
    SetDefID(signButton(side));
    // At CBN_SELCHANGE the edit part of a combo box does not hold the new choice yet, so the text
    // is read from the list; UpdateData would fetch the previous reason. With no selection the old
    // reason stays.
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kSignOffReasonCombo[side]));
        combo != nullptr && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), m_reason[side]);
    UpdateControls();
}

// Serves typed text and also a finished choice from the list, when the edit part can be read
// through the normal exchange.
void SignOffDlg::onReasonEdit(int side)
{
    SetDefID(signButton(side));
    UpdateData(TRUE);
    UpdateControls();
}

// Four conditions must hold together: ordinary results, a level 2 name entered, the policy on, and
// the lock privilege for the user logged on to the project. The right of the level 2 signer is
// checked separately, in Authenticate.
bool SignOffDlg::lockChannelsAllowed() const
{
    const ProjectContext* context = ProjectContext::Current();
    return !validationResults() && !m_user[1].IsEmpty() && SysPolicyBase::EnforceLockChannelsOnSignoff() &&
           context != nullptr && context->UserHasPrivilege(ResultSignOff::kLockChannelsPrivilege);
}

void SignOffDlg::OnLockChannels()
{
    // This exchange has already written the click into the report. A refusal must therefore take
    // it back there with SetLockChannels(false) and then refresh the box from the report.
    UpdateData(TRUE);
    if (!lockChannelsAllowed()) {
        AfxMessageBox(Resources::format(IDS_RESULT_SIGNOFF_NO_LOCK, m_user[1]), MB_OK | MB_ICONSTOP);
        if (m_report != nullptr)
            m_report->SetLockChannels(false);
        UpdateData(FALSE);
        GetDlgItem(IDC_RESULT_SIGNOFF_LOCK)->EnableWindow(FALSE);
    }
    SetDefID(signButton(1));
}

CString SignOffDlg::station() const
{
    // The client name is emptied when it cannot be read, so Station gets either a real client name
    // or none.
    CString client;
    if (!Environment::GetCitrixClientName(client))
        client.Empty();
    return ResultSignOff::Station(Environment::ComputerName(), client);
}

// Puts the level's name in front of the reason. Stored signatures and audit records both use this
// form, so a record shows its level without another field.
CString SignOffDlg::ReasonText(int side, const CString& reason)
{
    return Resources::format(
        IDS_RESULT_SIGNOFF_REASON,
        Resources::string(side == 0 ? IDS_RESULT_SIGNOFF_LEVEL1 : IDS_RESULT_SIGNOFF_LEVEL2), reason);
}

// The text begins with a line break, so it can follow a heading directly. With 12 ids there are
// two lines, of ten and two; with 130 ids, ten lines of ten and then a closing line that counts
// the other 30.
CString SignOffDlg::FormatIds(const Ids& ids)
{
    QString text;
    const int shown = std::min(int(ids.size()), kSignOffIdsShown);
    for (int i = 0; i < shown; ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        // Index 0 passes this test too, which gives the leading break; at index 10 the comma is
        // already in place and ends the line before.
        if (i % kSignOffIdsPerLine == 0)
            text += u'\n';
        text += QString::number(ids[size_t(i)]);
    }
    if (int(ids.size()) > kSignOffIdsShown)
        text += u'\n' +
                Resources::format(IDS_RESULT_SIGNOFF_MORE, int(ids.size()) - kSignOffIdsShown).toQString();
    return CString(text);
}

// Writes nothing when no project connection is open. The user recorded is the name as typed, which
// for a refusal need not belong to an existing account.
void SignOffDlg::audit(int side, const CString& text)
{
    ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || context->Connection() == nullptr)
        return;
    // Refusals at either level are sign-off refusals under the side's signer; the text names the level.
    AuditRecord record;
    record.action = AuditorBase::SignOffRefused;
    record.user = m_user[side];
    record.station = station();
    record.project = context->ProjectName();
    record.text1 = ReasonText(side, text);
    AuditorBase::Write(*context->Connection(), record);
}

// The record is written before the message box opens, so it does not wait for the person to close
// the box.
void SignOffDlg::refuse(int side, const CString& auditText, const CString& message, UINT icon)
{
    audit(side, auditText);
    AfxMessageBox(message, MB_OK | icon);
}

// Checks in a fixed order: the rules for signer, project and reason, the right to lock channels,
// and only then the password. True means m_signer holds an open signer for StoreSignOff; on false
// it is empty. The first refusal found is the one audited and shown.
bool SignOffDlg::Authenticate(int side)
{
    UpdateData(TRUE);
    // The timer must not cancel the dialog while message boxes or the new password dialog are
    // open; onSign starts it again.
    stopInactivityTimer();
    m_signer.reset();
    ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || context->Shared() == nullptr || m_ids == nullptr)
        return false;
    const CString& user = m_user[side];
    const int level = side + 1;
    const bool validation = validationResults();
    const CString where = station();

    ResultSignOff::Scope scope;
    scope.project = context->ProjectName();
    // Locking plays a part at level 2 only, and only when both the policy and the report's choice
    // ask for it.
    scope.lockChannels = side == 1 && SysPolicyBase::EnforceLockChannelsOnSignoff() && m_report != nullptr &&
                         m_report->GetLockChannels();
    // Without a report there is no method that could be unsaved, so this counts as saved.
    scope.methodSaved = m_report == nullptr || m_report->SavedMethodId() != 0;
    // The check gets the reason with its level text, the same form StoreSignOff stores, so a
    // length limit is measured on the full text and not on what was typed.
    scope.storedReason = ReasonText(side, m_reason[side]);
    ResultSignOff::Answer answer;
    // A nonzero rc means the check itself failed, which refuses the signature; a rule that says no
    // comes back with rc 0 and a value in answer.refusal.
    if (const int rc = ResultSignOff::Validate(*context->Shared(), user, level, m_reason[side], validation,
                                               *m_ids, scope, answer);
        rc != 0) {
        const CString text =
            Resources::format(IDS_RESULT_SIGNOFF_CHECK_FAILED, CString(SqlErrorText(rc)), user);
        refuse(side, text, text);
        return false;
    }
    // From here an empty message means nothing has refused yet. Each case therefore has to set
    // message, or its refusal would pass as allowed.
    CString message, auditText;
    switch (answer.refusal) {
    case ResultSignOff::UnknownSigner:
        auditText = Resources::format(IDS_RESULT_SIGNOFF_UNKNOWN_USER_AUDIT, answer.value);
        message = Resources::format(IDS_RESULT_SIGNOFF_UNKNOWN_USER, answer.value);
        break;
    case ResultSignOff::BadReason:
        auditText = Resources::format(IDS_RESULT_SIGNOFF_BAD_REASON_AUDIT, m_reason[side]);
        message = Resources::format(IDS_RESULT_SIGNOFF_BAD_REASON, m_reason[side], answer.value);
        break;
    case ResultSignOff::NoProjectAccess:
        message = Resources::format(IDS_RESULT_SIGNOFF_NO_PROJECT_ACCESS, where);
        auditText = Resources::format(IDS_RESULT_SIGNOFF_NO_PROJECT_ACCESS_AUDIT, user);
        break;
    case ResultSignOff::ProjectLocked:
        message = Resources::format(IDS_RESULT_SIGNOFF_PROJECT_LOCKED, where, user);
        auditText = message;
        break;
    case ResultSignOff::ProjectUnavailable:
        message = Resources::format(IDS_RESULT_SIGNOFF_PROJECT_UNAVAILABLE, where, user);
        auditText = message;
        break;
    case ResultSignOff::SignerDisabled:
        auditText = Resources::format(IDS_RESULT_SIGNOFF_DISABLED_AUDIT, user,
                                      CString(SqlErrorText(LOGON_USER_DISABLED)));
        message = Resources::format(IDS_RESULT_SIGNOFF_DISABLED_USER, user,
                                    CString(SqlErrorText(LOGON_USER_DISABLED)));
        break;
    case ResultSignOff::NoLevel1Privilege:
        message = Resources::format(
            validation ? IDS_RESULT_SIGNOFF_NO_LEVEL1_VALIDATION : IDS_RESULT_SIGNOFF_NO_LEVEL1, user);
        auditText = message;
        break;
    case ResultSignOff::NoLevel2Privilege:
        message = Resources::format(
            validation ? IDS_RESULT_SIGNOFF_NO_LEVEL2_VALIDATION : IDS_RESULT_SIGNOFF_NO_LEVEL2, user);
        auditText = message;
        break;
    default:
        break;
    }
    // Locking the channels is the logged-on user's right, asked before any signature at level 2.
    if (message.IsEmpty() && side == 1 && SysPolicyBase::EnforceLockChannelsOnSignoff() &&
        m_report != nullptr && m_report->GetLockChannels() &&
        !context->UserHasPrivilege(ResultSignOff::kLockChannelsPrivilege)) {
        auditText = Resources::format(IDS_RESULT_SIGNOFF_NO_LOCK_AUDIT, m_user[1]);
        message = Resources::format(IDS_RESULT_SIGNOFF_NO_LOCK, m_user[1]);
    }
    // The remaining refusals are looked at only when nothing has refused so far; otherwise Allowed
    // leads to the default and the earlier message stands. SignerMayNotLock comes here so that the
    // logged-on user's missing right is reported before the signer's.
    switch (message.IsEmpty() ? answer.refusal : ResultSignOff::Allowed) {
    case ResultSignOff::SignerMayNotLock:
        auditText = Resources::format(IDS_RESULT_SIGNOFF_NO_LOCK_AUDIT, user);
        message = Resources::format(IDS_RESULT_SIGNOFF_NO_LOCK, user);
        break;
    case ResultSignOff::MethodNotSaved:
        message = Resources::format(IDS_RESULT_SIGNOFF_METHOD_NOT_SAVED, user);
        auditText = message;
        break;
    case ResultSignOff::ReasonTooLong:
        message = Resources::format(IDS_RESULT_SIGNOFF_REASON_TOO_LONG, answer.value, scope.storedReason);
        auditText = message;
        break;
    default:
        break;
    }
    if (!message.IsEmpty()) {
        refuse(side, auditText, message);
        return false;
    }

    // The password is read only after all the rules have passed, so a refusal above never counts
    // as a wrong password.
    Password password;
    TakePasswordFromEdit(GetDlgItem(kSignOffPasswordEdit[side]), password);
    // The new password a signer must choose has to differ from the one typed.
    const Password typed(password);
    auto signer = std::make_unique<ResultSignOff::Signer>();
    const int checked = signer->Open(*context, user, password);
    // A password that has to be replaced opens the way to signing only once choosePassword has
    // succeeded. On failure the local signer is destroyed on return and m_signer stays empty.
    if (checked == ResultSignOff::Signer::kMustChoosePassword) {
        if (!choosePassword(side, *signer, typed))
            return false;
        m_signer = std::move(signer);
        return true;
    }
    if (checked == 1) {
        m_signer = std::move(signer);
        return true;
    }
    // What is left is failure: 0 is a wrong password, 2 a disabled account, and other values are
    // shown as error codes through SqlErrorText.
    switch (checked) {
    case 0:
        auditText = Resources::format(IDS_RESULT_SIGNOFF_WRONG_PASSWORD_AUDIT, user);
        message = Resources::format(IDS_RESULT_SIGNOFF_WRONG_PASSWORD, where, user);
        break;
    case 2:
        message = Resources::format(IDS_RESULT_SIGNOFF_CHECK_FAILED,
                                    CString(SqlErrorText(LOGON_USER_DISABLED)), user);
        auditText = message;
        break;
    default:
        message = Resources::format(IDS_RESULT_SIGNOFF_CHECK_FAILED, CString(SqlErrorText(checked)), user);
        auditText = message;
        break;
    }
    refuse(side, auditText, message);
    MsgBoard::Specific(MsgBoard::Error, 3, IDS_RESULT_SIGNOFF_FAILED_MESSAGE, {user});
    // A wrong password counts towards the signer's lockout as a failed log-on does, in the database, so
    // that neither another window nor another spelling of the name starts the count again.
    if (checked == 0) {
        // Only the attempt that brings the answer LOGON_USER_DISABLED shows the lockout message,
        // in addition to the refusal already shown.
        int count = 0;
        if (User::CountFailure(*context->Shared(), user, true, count) == LOGON_USER_DISABLED)
            AfxMessageBox(Resources::format(IDS_RESULT_SIGNOFF_LOCKED_OUT, user), MB_OK | MB_ICONSTOP);
    }
    return false;
}

// True only when a new password was chosen and accepted. A failed change is refused and leaves the
// account open, whereas cancelling the dialog disables the account; both return false, so nothing
// is signed.
bool SignOffDlg::choosePassword(int side, ResultSignOff::Signer& signer, const Password& typed)
{
    const CString user = signer.User();
    NewPasswordDlg choose(user, typed, this, IDS_RESULT_SIGNOFF_NEW_PASSWORD_TEXT);
    if (choose.DoModal() == IDOK) {
        const int rc = signer.ChoosePassword(choose.Chosen());
        if (rc == 0)
            return true;
        const CString text =
            Resources::format(IDS_RESULT_SIGNOFF_CHECK_FAILED, CString(SqlErrorText(rc)), user);
        refuse(side, text, text);
        return false;
    }
    // Declining to choose one closes the account, so that the old password signs nothing anywhere.
    audit(side, Resources::format(IDS_RESULT_SIGNOFF_NO_NEW_PASSWORD_AUDIT, user));
    ProjectContext* context = ProjectContext::Current();
    // A missing connection is turned into an error code, so it takes the same message path as a
    // failed update, and the code after the check can use context.
    const int rc = context != nullptr && context->Shared() != nullptr
                       ? User::SetDisabled(*context->Shared(), user, true)
                       : int(SQL_ERR_NO_CONNECTION);
    if (rc != 0) {
        const CString text =
            Resources::format(IDS_RESULT_SIGNOFF_CHECK_FAILED, CString(SqlErrorText(rc)), user);
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        return false;
    }
    // The closing gets a record of its own, besides the refusal above, and is written only after
    // the account really was disabled.
    AuditRecord closed;
    closed.action = AuditorBase::AccountDisabled;
    closed.user = user;
    closed.station = station();
    closed.project = context->ProjectName();
    closed.text1 = Resources::format(IDS_RESULT_SIGNOFF_NO_NEW_PASSWORD_CLOSED, user);
    AuditorBase::Write(*context->Shared(), closed);
    AfxMessageBox(Resources::format(IDS_RESULT_SIGNOFF_NO_NEW_PASSWORD, user), MB_OK | MB_ICONSTOP);
    return false;
}

// Signs each result by itself, so some may be signed while others are not; true means at least one
// was. It relies on the signer left by Authenticate and uses that signer up.
bool SignOffDlg::StoreSignOff(int side)
{
    ProjectContext* context = ProjectContext::Current();
    if (!m_signer || !m_signer->IsOpen() || context == nullptr || context->Shared() == nullptr ||
        m_ids == nullptr)
        return false;
    const int level = side + 1;
    const bool validation = validationResults();
    User account;
    User::Fetch(*context->Shared(), m_signer->User(), account);
    ResultSignOff::Signer::Request request;
    request.level = level;
    request.validationResult = validation;
    request.signerText = ResultSignOff::SignerText(m_signer->User(), account.fullName);
    request.reasonText = ReasonText(side, m_reason[side]);
    request.reportMethod = m_report != nullptr ? m_report->SavedMethodName() : CString();
    request.reportMethodId = m_report != nullptr ? m_report->SavedMethodId() : 0;
    request.station = station();

    // Every id that is checked without an error ends in exactly one of these lists. signOffIds
    // runs parallel to signedIds and holds the ids of the new signatures.
    Ids signedIds, already, notSignable, needsLevel1;
    std::vector<quint32> signOffIds;
    {
        CWaitCursor wait;
        for (const quint32 id : *m_ids) {
            // Starting from NotSignable means a status that is never filled in cannot be taken for
            // permission.
            int status = ResultSignOff::NotSignable;
            int rc = ResultSignOff::ValidateResult(*m_signer->Connection(), m_signer->User(), level, id,
                                                   validation, status);
            if (rc == 0 && status == ResultSignOff::MaySign) {
                request.resultId = id;
                quint32 signOffId = 0;
                rc = m_signer->Sign(request, signOffId);
                if (rc == 0) {
                    signedIds.push_back(id);
                    signOffIds.push_back(signOffId);
                    continue;
                }
            }
            // Reached when either the check or the signing failed. Cancel ends the loop and leaves
            // the remaining ids untried, while signatures already made stay; OK goes on with the
            // next id. The failed id enters none of the lists, as it has just been reported.
            if (rc != 0) {
                const CString kind = Resources::string(validation ? IDS_RESULT_SIGNOFF_VALIDATION_RESULT
                                                                  : IDS_RESULT_SIGNOFF_RESULT);
                if (AfxMessageBox(Resources::format(IDS_RESULT_SIGNOFF_STORE_FAILED, kind,
                                                    CString(QString::number(id)), m_signer->User()),
                                  MB_OKCANCEL | MB_ICONSTOP) == IDCANCEL)
                    break;
                continue;
            }
            (status == ResultSignOff::AlreadySigned ? already
             : status == ResultSignOff::NeedsLevel1 ? needsLevel1
                                                    : notSignable)
                .push_back(id);
        }
    }
    reportUnsigned(side, already, notSignable, needsLevel1);
    if (SysPolicyBase::ClearPasswordAfterEachSignOff())
        SetDlgItemText(kSignOffPasswordEdit[side], CString());
    if (side == 1 && !validation)
        lockResultChannels(signedIds);
    // The failure count is cleared once something was signed, not at the correct password alone.
    // It has to happen before the reset below, because the name comes from m_signer.
    if (!signedIds.empty())
        User::ResetFailures(*context->Shared(), m_signer->User(), true);
    m_signer.reset();
    startInactivityTimer();
    UpdateControls();
    // SendMessage returns only when the view has handled the new signatures, so the report image
    // and the archive copy are made after that. LPARAM carries the number signed, for example 3
    // when 3 of 5 went through.
    if (!signedIds.empty() && m_view != nullptr && m_view->IsWindow())
        m_view->SendMessage(kSignedMessage, 0, LPARAM(signedIds.size()));
    if (!signOffIds.empty()) {
        saveReportImage(signOffIds);
        printArchiveCopy(signOffIds.front());
    }
    return !signedIds.empty();
}

// Runs after the signatures are stored, so a failure is only told and undoes nothing. signOffIds
// must not be empty, since the message names its first entry.
void SignOffDlg::saveReportImage(const std::vector<quint32>& signOffIds)
{
    if (!SysPolicyBase::SaveRptAfterSignoff() || m_report == nullptr)
        return;
    int rc = 0;
    {
        CWaitCursor wait;
        rc = m_report->StoreImage(signOffIds);
    }
    if (rc == 0)
        return;
    const int first = int(signOffIds.front());
    const CString text =
        rc == SignOffReport::kImageNoPages   ? Resources::format(IDS_RESULT_SIGNOFF_IMAGE_NO_PAGES, first)
        : rc == SignOffReport::kImageNotMade ? Resources::format(IDS_RESULT_SIGNOFF_IMAGE_NOT_MADE, first)
                                             : Resources::format(IDS_RESULT_SIGNOFF_IMAGE_NOT_STORED, first);
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

void SignOffDlg::printArchiveCopy(quint32 signOffId)
{
    if (m_report == nullptr)
        return;
    // An empty target means no archive copy is wanted, and nothing is printed or said.
    const QString target = m_report->ArchiveTarget();
    if (target.isEmpty())
        return;
    int rc = 0;
    {
        CWaitCursor wait;
        rc = m_report->PrintArchive(target, signOffId);
    }
    if (rc == 0)
        return;
    AfxMessageBox(Resources::format(rc == SignOffReport::kArchiveNoPrinter
                                        ? IDS_RESULT_SIGNOFF_ARCHIVE_NO_PRINTER
                                        : IDS_RESULT_SIGNOFF_ARCHIVE_FAILED,
                                    int(signOffId), CString(target)),
                  MB_OK | MB_ICONSTOP);
}

// Results already signed and results that cannot be signed share one message; those that lack
// level 1 get a second one. Empty lists add nothing, and showUnsigned drops an empty text, so a
// full success stays silent.
void SignOffDlg::reportUnsigned(int side, const Ids& already, const Ids& notSignable, const Ids& needsLevel1)
{
    CString text, auditText;
    if (!already.empty()) {
        text = Resources::string(IDS_RESULT_SIGNOFF_ALREADY) + FormatIds(already);
        auditText = Resources::string(IDS_RESULT_SIGNOFF_ALREADY_AUDIT);
    }
    if (!notSignable.empty()) {
        if (!text.IsEmpty())
            text += "\n\n\n";
        text += Resources::string(IDS_RESULT_SIGNOFF_NOT_SIGNABLE) + FormatIds(notSignable);
        auditText = Resources::string(IDS_RESULT_SIGNOFF_NOT_SIGNABLE_AUDIT);
    }
    showUnsigned(side, text, auditText);
    if (!needsLevel1.empty())
        showUnsigned(side, Resources::string(IDS_RESULT_SIGNOFF_NEEDS_LEVEL1) + FormatIds(needsLevel1),
                     Resources::string(IDS_RESULT_SIGNOFF_NEEDS_LEVEL1_AUDIT));
}

void SignOffDlg::showUnsigned(int side, const CString& text, const CString& auditText)
{
    if (text.IsEmpty())
        return;
    // The ids go into the audit record together with the heading, within the limit of FormatIds.
    audit(side, auditText + text);
    AfxMessageBox(text, MB_OK);
}

// Called for ordinary results at level 2, with only the ids signed just now. The box must be
// enabled as well as chosen, so a choice in the report that the person cannot change here locks
// nothing.
void SignOffDlg::lockResultChannels(const Ids& signedIds)
{
    if (!GetDlgItem(IDC_RESULT_SIGNOFF_LOCK)->IsWindowEnabled() || m_report == nullptr ||
        !m_report->GetLockChannels() || !SysPolicyBase::EnforceLockChannelsOnSignoff())
        return;
    bool told = false;
    for (const quint32 id : signedIds) {
        const quint32 chromatogram = Result::GetChromId(id);
        // A result without a chromatogram has no channel to lock and is passed over without a
        // message.
        if (chromatogram == GetNULL_IDENT() || chromatogram == 0)
            continue;
        // The first failure is told; the rest are tried without another message.
        if (const int rc = ChromDB::Lock(chromatogram); rc != 0 && !told) {
            told = true;
            AfxMessageBox(Resources::format(IDS_RESULT_SIGNOFF_LOCK_FAILED, CString(QString::number(id)),
                                            CString(SqlErrorText(rc))),
                          MB_OK | MB_ICONSTOP);
        }
    }
}

} // namespace audit
