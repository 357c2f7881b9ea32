// The laboratory's projects (every one for the laboratory administrator, else the user's own) with their
// description, owner and lock: a new project, a project's properties (lock included), a back-up and a
// restore under a new name. Each button is offered with its right only; the services check it again.
#pragma once

#include "ManageListDlg.h"

#include <base/data/ProjectBase.h>

class ManageProjectsDialog : public ManageListDlg
{
public:
    ManageProjectsDialog();

protected:
    int ReadRows(ProjectContext& context, Rows& rows) override;
    void UpdateButtons(int row) override;
    void OnNew();
    void OnProperties();
    void OnBackup();
    void OnRestore();
    DECLARE_MESSAGE_MAP()

private:
    Projects m_projects;
};
