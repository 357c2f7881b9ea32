/*
 * Collects the data of a new account, creates it and optionally grants it one project. OnOK checks
 * the name, then the two passwords, then calls LabAdministration, and returns at the first problem
 * with the dialog still open. Creating the account and granting the project are two separate
 * steps, so the second can fail after the first has succeeded. The combo boxes follow the order of
 * m_userTypes and m_projects, which OnOK indexes by selection.
 */
#include "NewUserDlg.h"

#include <base/data/LabAdministration.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>
#include <base/ui/SecretText.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/admin_ids.h>

NewUserDlg::NewUserDlg(std::vector<CString> userTypes, std::vector<CString> projects, CWnd* parent)
    : MDialog(IDD_NEW_USER, parent), m_userTypes(std::move(userTypes)), m_projects(std::move(projects))
{
}

void NewUserDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW_USER_TYPE, m_typeList);
    DDX_Control(pDX, IDC_NEW_USER_PROJECT, m_projectList);
}

BOOL NewUserDlg::OnInitDialog()
{
    // The base call comes first because its data exchange attaches both combo boxes, which the
    // lines below fill.
    MDialog::OnInitDialog();
    for (const CString& type : m_userTypes)
        m_typeList.AddString(type);
    // With no types to offer, -1 leaves nothing selected, and OnOK then refuses to create the
    // account.
    m_typeList.SetCurSel(m_userTypes.empty() ? -1 : 0);
    // This extra first entry stands for no project and shifts the real projects down by one place.
    m_projectList.AddString(Resources::string(IDS_NEW_USER_NO_PROJECT));
    for (const CString& project : m_projects)
        m_projectList.AddString(project);
    m_projectList.SetCurSel(0);
    GotoDlgCtrl(GetDlgItem(IDC_NEW_USER_NAME));
    return FALSE;
}

// Empties both password fields, not just the second, so that a retry never compares new typing
// with an old entry.
void NewUserDlg::typePasswordsAgain()
{
    for (int field : {IDC_NEW_USER_PASSWORD, IDC_NEW_USER_CONFIRM})
        SetDlgItemText(field, CString());
    GotoDlgCtrl(GetDlgItem(IDC_NEW_USER_PASSWORD));
}

void NewUserDlg::OnOK()
{
    CString name;
    CString fullName;
    GetDlgItemText(IDC_NEW_USER_NAME, name);
    GetDlgItemText(IDC_NEW_USER_FULL_NAME, fullName);
    name.Trim();
    fullName.Trim();
    if (!User::IsValidName(name)) {
        AfxMessageBox(IDS_NEW_USER_BAD_NAME, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NEW_USER_NAME));
        return;
    }
    Password chosen;
    Password confirmed;
    // The second field is taken only if the first one fitted; a failure of either leads to the
    // same message.
    const bool fit = TakePasswordFromEdit(GetDlgItem(IDC_NEW_USER_PASSWORD), chosen) &&
                     TakePasswordFromEdit(GetDlgItem(IDC_NEW_USER_CONFIRM), confirmed);
    if (!fit || chosen.IsEmpty()) {
        AfxMessageBox(IDS_NEW_USER_NO_PASSWORD, MB_OK | MB_ICONEXCLAMATION);
        typePasswordsAgain();
        return;
    }
    if (!chosen.Equals(confirmed)) {
        AfxMessageBox(IDS_USER_PASSWORD_MISMATCH, MB_OK | MB_ICONEXCLAMATION);
        typePasswordsAgain();
        return;
    }
    const int type = m_typeList.GetCurSel();
    // Undoes the shift made by the extra entry: selection 0 becomes -1, meaning no project, and
    // selection 3 becomes m_projects[2].
    const int project = m_projectList.GetCurSel() - 1;
    ProjectContext* context = ProjectContext::Current();
    // A missing context or type yields an error code without calling the service. A result of 0
    // therefore also proves that context is not null, which the grant further down depends on. An
    // empty full name is replaced by the account name.
    const int rc = context == nullptr || type < 0 || type >= int(m_userTypes.size())
                 ? SQL_ERR_NO_CONNECTION
                 : LabAdministration::CreateUser(*context, name, fullName.IsEmpty() ? name : fullName,
                                                 m_userTypes[std::size_t(type)], chosen);
    if (rc == USER_EXISTS) {
        AfxMessageBox(Resources::format(IDS_NEW_USER_EXISTS, name), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NEW_USER_NAME));
        return;
    }
    if (rc == USER_NO_PRIVILEGE) {
        AfxMessageBox(IDS_MANAGE_USERS_REFUSED, MB_OK | MB_ICONSTOP);
        return;
    }
    if (rc != 0) {
        AfxMessageBox(Resources::format(IDS_NEW_USER_FAILED, SqlLastErrorText()), MB_OK | MB_ICONSTOP);
        return;
    }
    // Recorded before the grant, so the caller learns the name even when the grant fails.
    m_name = name;
    // The account exists now: a project that could not be given is told, and the dialog still ends, so
    // that OK again does not try to make the user twice.
    if (project >= 0 && project < int(m_projects.size()) &&
        LabAdministration::GrantProject(*context, name, m_projects[std::size_t(project)]) != 0) {
        AfxMessageBox(Resources::format(IDS_NEW_USER_FAILED, SqlLastErrorText()), MB_OK | MB_ICONSTOP);
        MDialog::OnOK();
        return;
    }
    AfxMessageBox(Resources::format(IDS_NEW_USER_DONE, name), MB_OK | MB_ICONINFORMATION);
    MDialog::OnOK();
}
