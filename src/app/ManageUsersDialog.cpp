/*
 * Lists the user accounts and lets an administrator add, disable or enable them. Show is the entry
 * that tests the privilege before the dialog is built. ReadRows keeps the accounts in m_users in
 * row order, and UpdateButtons and setDisabled use the row number as an index into it. Changes go
 * through LabAdministration, after which Refill is called with the name of the account concerned.
 */
#include "ManageUsersDialog.h"

#include "NewProjectName.h"
#include "NewUserDlg.h"

#include <base/data/LabAdministration.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/admin_ids.h>
#include <resources/common_ids.h>

BEGIN_MESSAGE_MAP(ManageUsersDialog, ManageListDlg)
ON_BN_CLICKED(IDC_MANAGE_NEW, &ManageUsersDialog::OnNew)
ON_BN_CLICKED(IDC_MANAGE_DISABLE, &ManageUsersDialog::OnDisable)
ON_BN_CLICKED(IDC_MANAGE_ENABLE, &ManageUsersDialog::OnEnable)
END_MESSAGE_MAP()

ManageUsersDialog::ManageUsersDialog()
    : ManageListDlg(IDD_MANAGE_USERS, {{IDS_MANAGE_COLUMN_USER, 100},
                                       {IDS_MANAGE_COLUMN_FULL_NAME, 150},
                                       {IDS_MANAGE_COLUMN_USER_TYPE, 110},
                                       {IDS_MANAGE_COLUMN_STATE, 70}})
{
}

void ManageUsersDialog::Show()
{
    // Has to come first: the privilege test below dereferences the current context without a null
    // check of its own.
    if (!SomeoneLoggedOn())
        return;
    if (!ProjectContext::Current()->UserHasPrivilege(LabAdministration::kAllProjectsPrivilege)) {
        AfxMessageBox(IDS_MANAGE_USERS_REFUSED, MB_OK | MB_ICONSTOP);
        return;
    }
    ManageUsersDialog dialog;
    dialog.DoModal();
}

int ManageUsersDialog::ReadRows(ProjectContext& context, Rows& rows)
{
    // A non-zero return reports the failure to the caller with no row added, since rows are pushed
    // only after the fetch has succeeded.
    if (context.Shared() == nullptr)
        return SQL_ERR_NO_CONNECTION;
    if (const int rc = User::FetchAll(*context.Shared(), m_users); rc != 0)
        return rc;
    for (const User& user : m_users)
        rows.push_back({user.name, user.fullName, user.userTypeName,
                        Resources::string(user.disabled ? IDS_MANAGE_STATE_DISABLED : IDS_MANAGE_STATE_ENABLED)});
    return 0;
}

void ManageUsersDialog::UpdateButtons(int row)
{
    const ProjectContext* context = ProjectContext::Current();
    // A row outside m_users gives a null user, which turns both buttons off.
    const User* user = row >= 0 && row < int(m_users.size()) ? &m_users[std::size_t(row)] : nullptr;
    // Case is ignored, so someone logged on as "Anna" is still recognised in the row "ANNA" and
    // cannot disable that account. Enabling needs no such test.
    const bool own = user != nullptr && context != nullptr && user->name.CompareNoCase(context->UserName()) == 0;
    EnableButton(IDC_MANAGE_DISABLE, user != nullptr && !user->disabled && !own);
    EnableButton(IDC_MANAGE_ENABLE, user != nullptr && user->disabled);
}

void ManageUsersDialog::OnNew()
{
    ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || context->Shared() == nullptr)
        return;
    std::vector<CString> types;
    User::FetchTypeNames(*context->Shared(), types);
    std::vector<CString> projects;
    // The projects offered are those the acting user can see; an empty result still lets the
    // dialog open, with no project to grant.
    for (const ProjectBase& project : NewProjectName::SeenBy(*context))
        projects.push_back(project.name);
    NewUserDlg dialog(std::move(types), std::move(projects), this);
    if (dialog.DoModal() == IDOK)
        Refill(dialog.GetCreatedName());
}

void ManageUsersDialog::OnDisable()
{
    setDisabled(true);
}

void ManageUsersDialog::OnEnable()
{
    setDisabled(false);
}

// Shared by both buttons. The chosen row is read again here and checked against m_users, so
// nothing happens without a valid row or a context.
void ManageUsersDialog::setDisabled(bool disabled)
{
    const int row = ChosenRow();
    ProjectContext* context = ProjectContext::Current();
    if (row < 0 || row >= int(m_users.size()) || context == nullptr)
        return;
    // A copy, not a reference into m_users, because the name is still needed for the messages and
    // the refill after the change.
    const CString name = m_users[std::size_t(row)].name;
    const int rc = LabAdministration::SetUserDisabled(*context, name, disabled);
    if (rc == USER_NO_PRIVILEGE)
        AfxMessageBox(IDS_MANAGE_USERS_REFUSED, MB_OK | MB_ICONSTOP);
    else if (rc != 0)
        AfxMessageBox(Resources::format(IDS_MANAGE_USER_CHANGE_FAILED, name, SqlLastErrorText()),
                      MB_OK | MB_ICONSTOP);
    // Runs after a failure too, so the list is asked to show the stored state whatever the
    // outcome.
    Refill(name);
}
