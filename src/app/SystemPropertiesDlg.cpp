/*
 * Fills the dialog's fields once, when the window opens, from a SystemInfo that the dialog holds
 * by value, so the caller's record may go away while the window is up.
 */
#include "SystemPropertiesDlg.h"

#include <resources/Resources.h>
#include <resources/admin_ids.h>

SystemPropertiesDlg::SystemPropertiesDlg(SystemInfo system, CWnd* parent)
    : CDialog(IDD_SYSTEM_PROPERTIES, parent), m_system(std::move(system))
{
}

BOOL SystemPropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_SYSTEM_PROPERTIES_NAME, m_system.name);
    SetDlgItemText(IDC_SYSTEM_PROPERTIES_NODE, m_system.node);
    SetDlgItemText(IDC_SYSTEM_PROPERTIES_DESCRIPTION, m_system.description);
    SetDlgItemText(IDC_SYSTEM_PROPERTIES_OWNER, m_system.owner);
    return TRUE;
}
