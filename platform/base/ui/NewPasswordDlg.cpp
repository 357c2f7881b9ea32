/*
 * Asks for a new password twice and closes with IDOK only when both entries pass the checks. A
 * failed check goes through typeAgain, which empties everything and leaves the dialog open. The
 * current password is held by reference and must outlive the dialog.
 */
#include <base/ui/NewPasswordDlg.h>
#include <base/ui/SecretText.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/Resources.h>
#include <resources/admin_ids.h>
#include <resources/baseui_ids.h>

IMPLEMENT_DYNAMIC(NewPasswordDlg, MDialog)

NewPasswordDlg::NewPasswordDlg(const CString& user, const Password& current, CWnd* pParentWnd,
                               kw::res::StringId prompt)
    : MDialog(IDD_LOGON_NEW_PASSWORD, pParentWnd), m_strUser(user),
      m_prompt(prompt), m_current(current)
{
}

BOOL NewPasswordDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    // A prompt id of 0, the constructor's default, selects the standard text.
    SetDlgItemText(IDC_LOGON_NEW_PASSWORD_TEXT, m_prompt.value != 0 ? Resources::format(m_prompt, m_strUser)
                                                              : Resources::format(IDS_LOGON_NEW_PASSWORD_TEXT, m_strUser));
    GotoDlgCtrl(GetDlgItem(IDC_LOGON_NEW_PASSWORD));
    // FALSE keeps the focus just set; TRUE would move it to the default control.
    return FALSE;
}

void NewPasswordDlg::typeAgain(kw::res::StringId message)
{
    // Forgets the rejected entry, so Chosen() does not return it if the user then cancels.
    m_chosen.Clear();
    for (int field : {IDC_LOGON_NEW_PASSWORD, IDC_LOGON_CONFIRM_PASSWORD})
        SetDlgItemText(field, CString());
    AfxMessageBox(Resources::string(message), MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(IDC_LOGON_NEW_PASSWORD));
}

void NewPasswordDlg::OnOK()
{
    Password confirmed;
    // When the first field fails, the second is not read; both cases end in the same message.
    const bool fit = TakePasswordFromEdit(GetDlgItem(IDC_LOGON_NEW_PASSWORD), m_chosen) &&
                     TakePasswordFromEdit(GetDlgItem(IDC_LOGON_CONFIRM_PASSWORD), confirmed);
    if (!fit || m_chosen.IsEmpty())
        return typeAgain(IDS_USER_PASSWORD_EMPTY);
    if (!m_chosen.Equals(confirmed))
        return typeAgain(IDS_USER_PASSWORD_MISMATCH);
    if (m_chosen.Equals(m_current))
        return typeAgain(IDS_LOGON_NEW_PASSWORD_SAME);
    EndDialog(IDOK);
}
