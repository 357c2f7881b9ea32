// Shows a project's settings and stores the changed ones through the administration services, which check
// the user's privilege and audit the change. OK stays in the dialog when the store is refused or fails.
#pragma once

#include <base/data/ProjectBase.h>
#include <framework/ui/windows/CDialog.h>

class ProjectPropertiesDlg : public CDialog
{
public:
    ProjectPropertiesDlg(const CString& title, ProjectBase project, CWnd* parent = nullptr);

    // The project as stored, after OK.
    const ProjectBase& GetProject() const { return m_project; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CString m_title;
    ProjectBase m_project;
    int m_comment = 0;
    int m_calibration = 0;
    int m_signOff = 0;
    int m_protect = 0;
    int m_locked = 0;
};
