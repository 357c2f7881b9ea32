#include <base/data/Environment.h>
#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <base/ui/LogOnDlg.h>
#include <base/ui/NewPasswordDlg.h>
#include <base/ui/SecretText.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <resources/Resources.h>
#include <resources/baseui_ids.h>

IMPLEMENT_DYNAMIC(LogOnDlg, MDialog)

namespace {
const QString kLastUser = QStringLiteral("LogOn/LastUser");
const QString kLastProject = QStringLiteral("LogOn/LastProject");

// The projects open to log-ons, by name; none when the database cannot be read, as the log-on itself
// then says why.
std::vector<CString> availableProjects(const SqlDatabaseLocation& location)
{
    std::unique_ptr<SqlConnection> shared;
    Projects projects;
    if (SqlConnection::Open(location, QString(), shared) != 0 || projects.Fetch(*shared, CString()) != 0)
        return {};
    std::vector<CString> names;
    for (const ProjectBase& project : projects)
        names.push_back(project.name);
    return names;
}
} // namespace

LogOnDlg::LogOnDlg(CWnd* pParentWnd)
    : MDialog(IDD_LOGON, pParentWnd), m_location(Environment::DatabaseLocation()),
      m_strNode(Environment::ComputerName()), m_strUser(CString(Environment::Value(kLastUser).toString())),
      m_strProject(CString(Environment::Value(kLastProject).toString()))
{
}

LogOnDlg::~LogOnDlg() = default;

std::unique_ptr<ProjectContext> LogOnDlg::TakeContext()
{
    return std::move(m_context);
}

BOOL LogOnDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    SetDlgItemText(IDC_LOGON_DATABASE, CString(m_location.Describe()));
    SetDlgItemText(IDC_LOGON_USER, m_strUser);
    if (m_projects.empty())
        m_projects = availableProjects(m_location);
    if (auto* projects = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LOGON_PROJECT))) {
        for (const CString& name : m_projects)
            projects->AddString(name);
        projects->SetWindowText(m_strProject);
    }
    // The first empty field takes the focus.
    if (CWnd* start = GetDlgItem(m_strUser.IsEmpty() ? IDC_LOGON_USER : IDC_LOGON_PASSWORD))
        GotoDlgCtrl(start);
    return FALSE;
}

void LogOnDlg::OnOK()
{
    CString user;
    GetDlgItemText(IDC_LOGON_USER, user);
    user.Trim();
    CString project;
    GetDlgItemText(IDC_LOGON_PROJECT, project);
    project.Trim();
    Password password;
    const bool fits = TakePasswordFromEdit(GetDlgItem(IDC_LOGON_PASSWORD), password);

    if (user.IsEmpty()) {
        AfxMessageBox(Resources::string(IDS_LOGON_NO_USER), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_LOGON_USER));
        return;
    }
    if (password.IsEmpty() && fits) {
        AfxMessageBox(Resources::string(IDS_LOGON_NO_PASSWORD), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_LOGON_PASSWORD));
        return;
    }

    auto context = std::make_unique<ProjectContext>(m_location);
    // A password longer than any stored one cannot match; it is refused like a wrong one.
    m_nLastStatus = fits ? context->LogOn(m_strNode, project, user, &password) : LOGON_WRONG_PASSWORD;
    if (m_nLastStatus == LOGON_NEW_PASSWORD) {
        // The account opens no session before its owner chose a new password; Cancel logs nothing on.
        NewPasswordDlg choose(user, password, this);
        if (choose.DoModal() != IDOK) {
            password.Clear();
            GotoDlgCtrl(GetDlgItem(IDC_LOGON_PASSWORD));
            return;
        }
        m_nLastStatus = context->LogOnChoosing(m_strNode, project, user, password, choose.Chosen());
    }
    password.Clear();
    if (m_nLastStatus != 0) {
        // Which of user name and password was wrong is not told (SqlErrorText says "user name or
        // password" for both); a database failure names the database and its cause.
        AfxMessageBox(Resources::format(IDS_LOGON_REFUSED,
                                        CString(fits ? context->RefusalText() : SqlErrorText(m_nLastStatus))),
                      MB_OK | MB_ICONEXCLAMATION);
        const bool userOrPassword =
            m_nLastStatus == LOGON_WRONG_PASSWORD || m_nLastStatus == LOGON_UNKNOWN_USER;
        GotoDlgCtrl(GetDlgItem(userOrPassword ? IDC_LOGON_PASSWORD : IDC_LOGON_PROJECT));
        return;
    }
    if (context->AuditTrailBroken())
        AfxMessageBox(Resources::string(IDS_LOGON_AUDIT_BROKEN), MB_OK | MB_ICONEXCLAMATION);
    m_strUser = context->UserName();
    m_strProject = project;
    Environment::SetUserValue(kLastUser, m_strUser.toQString());
    Environment::SetUserValue(kLastProject, project.toQString());
    m_context = std::move(context);
    EndDialog(IDOK);
}
