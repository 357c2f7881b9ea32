/*
 * Takes a name and a description and has LabAdministration create the project. OnOK turns every
 * outcome into one result code, then sorts it: name refusals first, then a missing right, then
 * other failures. Each of these returns without closing, so the user can correct the entry and
 * press OK again.
 */
#include "NewProjectDlg.h"

#include "NewProjectName.h"

#include <base/data/LabAdministration.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/admin_ids.h>
#include <resources/backup_ids.h>

NewProjectDlg::NewProjectDlg(Projects projects, CWnd* parent)
    : CDialog(IDD_NEW_PROJECT, parent), m_projects(std::move(projects))
{
}

void NewProjectDlg::OnOK()
{
    CString name;
    CString description;
    GetDlgItemText(IDC_NEW_PROJECT_NAME, name);
    GetDlgItemText(IDC_NEW_PROJECT_DESCRIPTION, description);
    name.Trim();
    if (name.IsEmpty()) {
        AfxMessageBox(IDS_RESTORE_NO_NAME, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ProjectContext* context = ProjectContext::Current();
    // The projects passed to the constructor are searched first, so a known name never reaches the
    // service; a null context becomes an ordinary error code.
    const int rc = m_projects.Find(name) != nullptr ? PROJECT_EXISTS
                   : context != nullptr ? LabAdministration::CreateProject(*context, name, {}, description)
                                        : SQL_ERR_NO_CONNECTION;
    // Must precede the general test for non-zero, which would otherwise report a name in use as a
    // plain failure.
    if (NewProjectName::TellRefused(rc, name))
        return;
    if (rc == USER_NO_PRIVILEGE) {
        AfxMessageBox(IDS_NEW_PROJECT_REFUSED, MB_OK | MB_ICONSTOP);
        return;
    }
    if (rc != 0) {
        AfxMessageBox(Resources::format(IDS_NEW_PROJECT_FAILED, SqlLastErrorText()), MB_OK | MB_ICONSTOP);
        return;
    }
    m_name = name;
    AfxMessageBox(Resources::format(IDS_NEW_PROJECT_DONE, name), MB_OK | MB_ICONINFORMATION);
    CDialog::OnOK();
}
