/*
 * Lists projects and opens the dialogs that create, show, back up and restore them. ReadRows keeps
 * the projects in m_projects in the same order as the rows it returns, so a row number is also an
 * index there, and the button handlers rely on that. When the new, properties or restore dialog
 * ends with OK, Refill reads the list again and chooses the project concerned; a backup leaves the
 * list as it is.
 */
#include "ManageProjectsDialog.h"

#include "BackupProjectDlg.h"
#include "NewProjectDlg.h"
#include "NewProjectName.h"
#include "RestoreProjectDlg.h"

#include <base/data/LabAdministration.h>
#include <base/data/ProjectBackup.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <dialogs/ProjectPropertiesDlg.h>
#include <resources/admin_ids.h>
#include <resources/common_ids.h>

BEGIN_MESSAGE_MAP(ManageProjectsDialog, ManageListDlg)
ON_BN_CLICKED(IDC_MANAGE_NEW, &ManageProjectsDialog::OnNew)
ON_BN_CLICKED(IDC_MANAGE_PROPERTIES, &ManageProjectsDialog::OnProperties)
ON_BN_CLICKED(IDC_MANAGE_BACKUP, &ManageProjectsDialog::OnBackup)
ON_BN_CLICKED(IDC_MANAGE_RESTORE, &ManageProjectsDialog::OnRestore)
END_MESSAGE_MAP()

namespace {

// Without a current context the answer is false, so the buttons that depend on it are disabled.
bool mayUse(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

} // namespace

ManageProjectsDialog::ManageProjectsDialog()
    : ManageListDlg(IDD_MANAGE_PROJECTS, {{IDS_MANAGE_COLUMN_PROJECT, 110},
                                          {IDS_MANAGE_COLUMN_DESCRIPTION, 170},
                                          {IDS_MANAGE_COLUMN_OWNER, 80},
                                          {IDS_MANAGE_COLUMN_STATE, 70}})
{
}

int ManageProjectsDialog::ReadRows(ProjectContext& context, Rows& rows)
{
    m_projects = NewProjectName::SeenBy(context);
    for (const ProjectBase& project : m_projects)
        rows.push_back({project.name, project.description, project.owner,
                        project.locked ? Resources::string(IDS_MANAGE_STATE_LOCKED) : CString()});
    // A missing connection is reported after the rows are built; Refill then discards them and
    // shows its message.
    return context.Shared() != nullptr ? 0 : SQL_ERR_NO_CONNECTION;
}

void ManageProjectsDialog::UpdateButtons(int row)
{
    // New and Restore depend on the privilege alone, Backup needs a chosen row as well, and
    // Properties needs just the row.
    EnableButton(IDC_MANAGE_NEW, mayUse(LabAdministration::kNewProjectPrivilege));
    EnableButton(IDC_MANAGE_PROPERTIES, row >= 0);
    EnableButton(IDC_MANAGE_BACKUP, row >= 0 && mayUse(ProjectBackup::kBackupPrivilege));
    EnableButton(IDC_MANAGE_RESTORE, mayUse(ProjectBackup::kRestorePrivilege));
}

void ManageProjectsDialog::OnNew()
{
    NewProjectDlg dialog(m_projects, this);
    if (dialog.DoModal() == IDOK)
        Refill(dialog.GetCreatedName());
}

void ManageProjectsDialog::OnProperties()
{
    const int row = ChosenRow();
    if (row < 0 || row >= int(m_projects.size()))
        return;
    const ProjectBase& project = m_projects[std::size_t(row)];
    ProjectPropertiesDlg dialog(Resources::format(IDS_PROJECT_PROPERTIES_TITLE, project.name), project, this);
    // Copied because Refill replaces m_projects before it looks for the name, and project refers
    // to an element of the old contents.
    const CString name = project.name;
    if (dialog.DoModal() == IDOK)
        Refill(name);
}

void ManageProjectsDialog::OnBackup()
{
    const int row = ChosenRow();
    if (row < 0 || row >= int(m_projects.size()))
        return;
    BackupProjectDlg dialog(m_projects[std::size_t(row)].name, this);
    dialog.DoModal();
}

void ManageProjectsDialog::OnRestore()
{
    RestoreProjectDlg dialog(m_projects, this);
    if (dialog.DoModal() == IDOK)
        Refill(dialog.GetRestoredName());
}
