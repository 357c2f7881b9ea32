/*
 * Takes a project name, lets the user browse for a target file and writes the back-up on OK.
 * OnBrowse only records the path in m_file; OnOK refuses to start without one and closes the
 * dialog only after success, so a failed attempt can be repeated with another file.
 */
#include "BackupProjectDlg.h"

#include <base/data/ProjectBackup.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFileDialog.h>
#include <resources/backup_ids.h>

BEGIN_MESSAGE_MAP(BackupProjectDlg, CDialog)
ON_BN_CLICKED(IDC_BACKUP_BROWSE, &BackupProjectDlg::OnBrowse)
END_MESSAGE_MAP()

BackupProjectDlg::BackupProjectDlg(const CString& project, CWnd* parent)
    : CDialog(IDD_PROJECT_BACKUP, parent), m_project(project)
{
}

BOOL BackupProjectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_BACKUP_PROJECT, m_project);
    return TRUE;
}

void BackupProjectDlg::OnBrowse()
{
    const CString filter = Resources::string(IDS_BACKUP_FILTER);
    const CString proposed = m_project + CString(".kwb");
    CFileDialog dialog(FALSE, "kwb", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       filter, this);
    // Cancelling the file dialog keeps the file chosen before.
    if (dialog.DoModal() != IDOK)
        return;
    m_file = dialog.GetPathName();
    SetDlgItemText(IDC_BACKUP_FILE, m_file);
}

void BackupProjectDlg::OnOK()
{
    if (m_file.IsEmpty()) {
        AfxMessageBox(IDS_BACKUP_NO_FILE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Without a project context the missing connection is reported as an ordinary failure below.
    ProjectContext* context = ProjectContext::Current();
    const int rc = context != nullptr ? ProjectBackup::Backup(*context, m_project, m_file.toQString())
                                      : SQL_ERR_NO_CONNECTION;
    // A refused privilege is told apart before the general test, which would show it as a database
    // error.
    if (rc == USER_NO_PRIVILEGE) {
        AfxMessageBox(IDS_BACKUP_REFUSED, MB_OK | MB_ICONSTOP);
        return;
    }
    if (rc != 0) {
        AfxMessageBox(Resources::format(IDS_BACKUP_FAILED, m_project, SqlLastErrorText()),
                      MB_OK | MB_ICONSTOP);
        return;
    }
    AfxMessageBox(Resources::format(IDS_BACKUP_DONE, m_project), MB_OK | MB_ICONINFORMATION);
    CDialog::OnOK();
}
