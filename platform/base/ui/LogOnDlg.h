// The log-on dialog: the database the machine settings name, the user name, the password and the project
// (empty: the shared schema). OK logs a new context on; a refusal says why (without telling which of
// user name and password was wrong), empties the password and keeps the dialog open. The password lives
// only in a Password for the moment of the check. An account marked for a new password chooses it in
// NewPasswordDlg before its session opens.
#pragma once

#include <base/data/SqlDatabaseLocation.h>
#include <base/ui/MDialog.h>
#include <memory>

class ProjectContext;

class LogOnDlg : public MDialog
{
    DECLARE_DYNAMIC(LogOnDlg)
public:
    explicit LogOnDlg(CWnd* pParentWnd = nullptr);
    ~LogOnDlg() override;

    // Where to log on; the machine settings' database unless set before DoModal.
    SqlDatabaseLocation m_location;
    CString m_strNode;
    // Shown at the start (the last user and project of this computer's user unless set).
    CString m_strUser;
    CString m_strProject;
    // Projects offered in the list; every available project of the database unless set before DoModal.
    std::vector<CString> m_projects;

    // After IDOK: the logged-on context, handed to the caller.
    std::unique_ptr<ProjectContext> TakeContext();
    // The status of the last attempt (0 after a log-on).
    int GetLastStatus() const { return m_nLastStatus; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<ProjectContext> m_context;
    int m_nLastStatus = 0;
};
