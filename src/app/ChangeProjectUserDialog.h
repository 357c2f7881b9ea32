// Chooses the project and the chromatographic system to change to, and whether this window changes or
// another Kestrawn opens for them.
#pragma once

#include <base/data/ProjectBase.h>
#include <base/ui/MDialog.h>
#include <dialogs/MProjectTreeCtrl.h>

class ChangeProjectUserDialog : public MDialog
{
public:
    enum Choice
    {
        SwitchThis = 0,
        OpenAnother = 1
    };

    explicit ChangeProjectUserDialog(CWnd* pParent = nullptr);

    CString m_project;
    CString m_system;
    MProjectTreeCtrl m_tree;
    Projects m_projects;
    int m_choice = SwitchThis;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
