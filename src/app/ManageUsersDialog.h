// The laboratory's user accounts, for the laboratory administrator only: each with its full name, user
// type and whether it is disabled. A new account; disabling one, or enabling it again (which forgets the
// failed log-ons that disabled it). The administrator's own account cannot be disabled here.
#pragma once

#include "ManageListDlg.h"

#include <base/data/User.h>

class ManageUsersDialog : public ManageListDlg
{
public:
    ManageUsersDialog();

    // Opens the dialog when the logged-on user administers the laboratory; says why not otherwise.
    static void Show();

protected:
    int ReadRows(ProjectContext& context, Rows& rows) override;
    void UpdateButtons(int row) override;
    void OnNew();
    void OnDisable();
    void OnEnable();
    DECLARE_MESSAGE_MAP()

private:
    void setDisabled(bool disabled);

    std::vector<User> m_users;
};
