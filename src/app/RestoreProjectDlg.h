// Restores a back-up as a new project: the file is chosen in the file dialog and checked at once, the
// name must not be one of the existing projects. OK restores through the data layer, which checks the
// user's right, restores all or nothing and audits it; the dialog stays when the restore fails.
#pragma once

#include <base/data/ProjectBase.h>
#include <framework/ui/windows/CDialog.h>

class RestoreProjectDlg : public CDialog
{
public:
    RestoreProjectDlg(Projects projects, CWnd* parent = nullptr);

    // The project made, after OK.
    const CString& GetRestoredName() const { return m_name; }

protected:
    void OnOK() override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    Projects m_projects;
    CString m_file;
    CString m_name;
};
