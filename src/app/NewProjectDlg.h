// Makes a new, empty project: its name and description. OK creates it through the administration
// services, which check the user's right, make the project's schema and audit it; the dialog stays when
// the name is in use or not allowed, or the project could not be made.
#pragma once

#include <base/data/ProjectBase.h>
#include <framework/ui/windows/CDialog.h>

class NewProjectDlg : public CDialog
{
public:
    NewProjectDlg(Projects projects, CWnd* parent = nullptr);

    // The project made, after OK.
    const CString& GetCreatedName() const { return m_name; }

protected:
    void OnOK() override;

private:
    Projects m_projects;
    CString m_name;
};
