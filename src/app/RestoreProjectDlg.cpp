/*
 * Restores a back-up file under a new project name. OnBrowse picks a file and keeps it in m_file
 * only after ProjectBackup::Check has accepted it; OnOK then needs both that file and a name
 * before it calls Restore. Outcomes are sorted as one result code, with name refusals handled
 * ahead of other errors, and the dialog closes only on success.
 */
#include "RestoreProjectDlg.h"

#include "NewProjectName.h"

#include <base/data/ProjectBackup.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFileDialog.h>
#include <resources/backup_ids.h>

BEGIN_MESSAGE_MAP(RestoreProjectDlg, CDialog)
ON_BN_CLICKED(IDC_RESTORE_BROWSE, &RestoreProjectDlg::OnBrowse)
END_MESSAGE_MAP()

RestoreProjectDlg::RestoreProjectDlg(Projects projects, CWnd* parent)
    : CDialog(IDD_PROJECT_RESTORE, parent), m_projects(std::move(projects))
{
}

void RestoreProjectDlg::OnBrowse()
{
    const CString filter = Resources::string(IDS_BACKUP_FILTER);
    CFileDialog dialog(TRUE, "kwb", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this);
    // A cancel here, like a failed check below, leaves an earlier choice in m_file and on screen
    // untouched.
    if (dialog.DoModal() != IDOK)
        return;
    // A file that is no back-up this program can read is refused before it is offered for restoring.
    if (ProjectBackup::Check(dialog.GetPathName().toQString()) != 0) {
        AfxMessageBox(Resources::format(IDS_RESTORE_FAILED, SqlLastErrorText()), MB_OK | MB_ICONSTOP);
        return;
    }
    m_file = dialog.GetPathName();
    SetDlgItemText(IDC_RESTORE_FILE, m_file);
}

void RestoreProjectDlg::OnOK()
{
    CString name;
    GetDlgItemText(IDC_RESTORE_NAME, name);
    name.Trim();
    // Tests m_file rather than the text of the control, so only a file that came through OnBrowse
    // counts.
    if (m_file.IsEmpty()) {
        AfxMessageBox(IDS_RESTORE_NO_FILE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (name.IsEmpty()) {
        AfxMessageBox(IDS_RESTORE_NO_NAME, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ProjectContext* context = ProjectContext::Current();
    // A name already among m_projects gives PROJECT_EXISTS without starting a restore, and a null
    // context gives an error code.
    const int rc = m_projects.Find(name) != nullptr ? PROJECT_EXISTS
                   : context != nullptr ? ProjectBackup::Restore(*context, m_file.toQString(), name)
                                        : SQL_ERR_NO_CONNECTION;
    if (NewProjectName::TellRefused(rc, name))
        return;
    if (rc == USER_NO_PRIVILEGE) {
        AfxMessageBox(IDS_RESTORE_REFUSED, MB_OK | MB_ICONSTOP);
        return;
    }
    if (rc != 0) {
        AfxMessageBox(Resources::format(IDS_RESTORE_FAILED, SqlLastErrorText()), MB_OK | MB_ICONSTOP);
        return;
    }
    // Kept only after a full success, so GetRestoredName stays empty otherwise.
    m_name = name;
    AfxMessageBox(Resources::format(IDS_RESTORE_DONE, name), MB_OK | MB_ICONINFORMATION);
    CDialog::OnOK();
}
