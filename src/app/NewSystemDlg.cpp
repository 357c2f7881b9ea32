/*
 * Asks for a system's name and description and stores it for the node given to the constructor.
 * OnInitDialog shows that node, and OnOK builds a SystemInfo from it and the typed fields, looks
 * for a clash in m_systems and only then calls LabAdministration. Any refusal leaves the dialog
 * open.
 */
#include "NewSystemDlg.h"

#include <base/data/LabAdministration.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/Resources.h>
#include <resources/admin_ids.h>

NewSystemDlg::NewSystemDlg(const CString& node, SystemInfos systems, CWnd* parent)
    : CDialog(IDD_NEW_SYSTEM, parent), m_node(node), m_systems(std::move(systems))
{
}

BOOL NewSystemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(Resources::string(IDS_NEW_SYSTEM_TITLE));
    SetDlgItemText(IDC_NEW_SYSTEM_NODE, m_node);
    GotoDlgCtrl(GetDlgItem(IDC_NEW_SYSTEM_NAME));
    // FALSE because the focus was set here; TRUE would let the dialog move it to its default
    // control.
    return FALSE;
}

void NewSystemDlg::OnOK()
{
    SystemInfo system;
    system.node = m_node;
    GetDlgItemText(IDC_NEW_SYSTEM_NAME, system.name);
    GetDlgItemText(IDC_NEW_SYSTEM_DESCRIPTION, system.description);
    system.name.Trim();
    if (system.name.IsEmpty()) {
        AfxMessageBox(IDS_NEW_SYSTEM_NO_NAME, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The node is filled in and the name trimmed before this point, since FullName works on the
    // system as it stands now.
    if (m_systems.FindByFullName(system.FullName()) != nullptr) {
        AfxMessageBox(Resources::format(IDS_NEW_SYSTEM_EXISTS, system.name), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ProjectContext* context = ProjectContext::Current();
    const int rc = context != nullptr ? LabAdministration::CreateSystem(*context, system) : SQL_ERR_NO_CONNECTION;
    if (rc == USER_NO_PRIVILEGE) {
        AfxMessageBox(IDS_NEW_SYSTEM_REFUSED, MB_OK | MB_ICONSTOP);
        return;
    }
    if (rc != 0) {
        AfxMessageBox(Resources::format(IDS_NEW_SYSTEM_FAILED, SqlLastErrorText()), MB_OK | MB_ICONSTOP);
        return;
    }
    // Set only on success, so the name stays empty after a cancel.
    m_created = system.name;
    AfxMessageBox(Resources::format(IDS_NEW_SYSTEM_DONE, system.name), MB_OK | MB_ICONINFORMATION);
    CDialog::OnOK();
}
