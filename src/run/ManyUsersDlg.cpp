/*
 * Fills the list with the distinct names in m_users and puts the system's name into the warning
 * text, so both must be set before the dialog opens.
 */
#include "ManyUsersDlg.h"

#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/run_ids.h>

ManyUsersDlg::ManyUsersDlg(CWnd* parent) : MDialog(IDD_MANY_USERS, parent) {}

void ManyUsersDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MANY_USERS_LIST, m_list);
}

BOOL ManyUsersDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    // A user connected from several places is listed once.
    for (const CString& user : m_users) {
        // The search from -1 covers the whole list.
        if (m_list.FindStringExact(-1, user) < 0)
            m_list.AddString(user);
    }
    SetDlgItemText(IDC_MANY_USERS_TEXT, Resources::format(IDS_OTHER_USERS, m_systemName));
    return TRUE;
}
