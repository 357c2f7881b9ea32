/*
 * Asks for an account and closes with IDOK only after AuditorBase::CheckPurgeAccount has accepted
 * it. OnOK reads the fields into members, and the caller fetches them through the getters once
 * DoModal has returned.
 */
#include "AuditPurgeAccountCheck.h"

#include <base/data/AuditorBase.h>
#include <base/ui/SecretText.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>

IMPLEMENT_DYNAMIC(AuditPurgeAccountCheck, MDialog)

AuditPurgeAccountCheck::AuditPurgeAccountCheck(SqlConnection& shared, CWnd* pParentWnd)
    : MDialog(IDD_AUDIT_PURGE_ACCOUNT, pParentWnd), m_shared(shared)
{
}

BOOL AuditPurgeAccountCheck::OnInitDialog()
{
    MDialog::OnInitDialog();
    GotoDlgCtrl(GetDlgItem(IDC_PURGE_ACCOUNT_NAME));
    return FALSE;
}

void AuditPurgeAccountCheck::OnOK()
{
    GetDlgItemText(IDC_PURGE_ACCOUNT_NAME, m_user);
    m_user.Trim();
    TakePasswordFromEdit(GetDlgItem(IDC_PURGE_ACCOUNT_PASSWORD), m_password);
    // An empty name is refused here without a call to the check.
    if (m_user.IsEmpty() || AuditorBase::CheckPurgeAccount(m_shared, m_user, m_password) != 0) {
        // A refused password is dropped at once; its edit is already empty, so it has to be typed
        // again.
        m_password.Clear();
        AfxMessageBox(Resources::string(IDS_AUDIT_ACCOUNT_REFUSED), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(m_user.IsEmpty() ? IDC_PURGE_ACCOUNT_NAME : IDC_PURGE_ACCOUNT_PASSWORD));
        return;
    }
    EndDialog(IDOK);
}
