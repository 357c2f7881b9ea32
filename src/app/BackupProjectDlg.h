// Backs up one project: the file is chosen in the file dialog, OK writes the back-up through the
// data layer, which checks the user's right and audits it. OK stays in the dialog when the back-up fails.
#pragma once

#include <framework/ui/windows/CDialog.h>

class BackupProjectDlg : public CDialog
{
public:
    BackupProjectDlg(const CString& project, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    CString m_project;
    CString m_file;
};
