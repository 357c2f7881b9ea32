/*
 * Shows one user's account data and changes that user's password. OnInitDialog fills the read-out
 * from the shared connection; OnOK takes the three password fields, checks them locally and then
 * calls LabAdministration::ChangeOwnPassword. Refusals that can be corrected go through typeAgain,
 * which leaves the dialog open for another attempt.
 */
#include "UserPropertiesDlg.h"

#include <base/data/LabAdministration.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>
#include <base/ui/SecretText.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/admin_ids.h>

UserPropertiesDlg::UserPropertiesDlg(const CString& user, CWnd* parent)
    : MDialog(IDD_USER_PROPERTIES, parent), m_user(user)
{
}

BOOL UserPropertiesDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    User user;
    const ProjectContext* context = ProjectContext::Current();
    // The checks stop at the first failure, so Fetch runs only with a shared connection. If the
    // user can't be read, at least the name given to the dialog is shown.
    if (context == nullptr || context->Shared() == nullptr ||
        User::Fetch(*context->Shared(), m_user, user) != 0)
        user.name = m_user;
    SetDlgItemText(IDC_USER_PROPERTIES_NAME, user.name);
    SetDlgItemText(IDC_USER_PROPERTIES_FULL_NAME, user.fullName);
    SetDlgItemText(IDC_USER_PROPERTIES_TYPE, user.userTypeName);
    GotoDlgCtrl(GetDlgItem(IDC_USER_PROPERTIES_PASSWORD));
    // FALSE tells the dialog manager that the focus has been set here; TRUE would move it to the
    // default control.
    return FALSE;
}

void UserPropertiesDlg::typeAgain(int control)
{
    for (int field : {IDC_USER_PROPERTIES_PASSWORD, IDC_USER_PROPERTIES_NEW_PASSWORD, IDC_USER_PROPERTIES_CONFIRM})
        SetDlgItemText(field, CString());
    GotoDlgCtrl(GetDlgItem(control));
}

void UserPropertiesDlg::OnOK()
{
    Password current;
    Password chosen;
    Password confirmed;
    // Taking stops at the first field that fails, so the later passwords stay empty and `fit` must
    // be tested before they are trusted to mean "nothing typed".
    const bool fit = TakePasswordFromEdit(GetDlgItem(IDC_USER_PROPERTIES_PASSWORD), current) &&
                     TakePasswordFromEdit(GetDlgItem(IDC_USER_PROPERTIES_NEW_PASSWORD), chosen) &&
                     TakePasswordFromEdit(GetDlgItem(IDC_USER_PROPERTIES_CONFIRM), confirmed);
    if (fit && current.IsEmpty() && chosen.IsEmpty() && confirmed.IsEmpty()) {
        MDialog::OnOK();
        return;
    }
    // Reached with an empty new password when another field was filled, for example only the
    // current one. An empty current password with a new one passes and is left to the service to
    // judge.
    if (!fit || chosen.IsEmpty()) {
        AfxMessageBox(IDS_USER_PASSWORD_EMPTY, MB_OK | MB_ICONEXCLAMATION);
        typeAgain(IDC_USER_PROPERTIES_PASSWORD);
        return;
    }
    if (!chosen.Equals(confirmed)) {
        AfxMessageBox(IDS_USER_PASSWORD_MISMATCH, MB_OK | MB_ICONEXCLAMATION);
        typeAgain(IDC_USER_PROPERTIES_PASSWORD);
        return;
    }
    ProjectContext* context = ProjectContext::Current();
    // A missing context becomes an ordinary error code, so it ends in the general failure branch
    // below.
    const int rc = context != nullptr ? LabAdministration::ChangeOwnPassword(*context, current, chosen)
                                      : SQL_ERR_NO_CONNECTION;
    if (rc == LOGON_WRONG_PASSWORD) {
        AfxMessageBox(IDS_USER_PASSWORD_WRONG, MB_OK | MB_ICONEXCLAMATION);
        typeAgain(IDC_USER_PROPERTIES_PASSWORD);
        return;
    }
    // Retyping can't help a disabled account, so the dialog closes as cancelled instead of asking
    // again.
    if (rc == LOGON_USER_DISABLED) {
        AfxMessageBox(IDS_USER_ACCOUNT_DISABLED, MB_OK | MB_ICONSTOP);
        MDialog::OnCancel();
        return;
    }
    if (rc != 0) {
        AfxMessageBox(Resources::format(IDS_USER_PASSWORD_FAILED, SqlLastErrorText()), MB_OK | MB_ICONSTOP);
        typeAgain(IDC_USER_PROPERTIES_PASSWORD);
        return;
    }
    AfxMessageBox(IDS_USER_PASSWORD_CHANGED, MB_OK | MB_ICONINFORMATION);
    MDialog::OnOK();
}
