// The logged-on user's own account: name, full name and user type, and a change of the user's password
// (the current one, the new one twice). OK with no password typed changes nothing; a change goes through
// the administration services, which check the current password and audit it. The dialog stays when the
// change is refused.
#pragma once

#include <base/ui/MDialog.h>

class UserPropertiesDlg : public MDialog
{
public:
    explicit UserPropertiesDlg(const CString& user, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Empties the password fields and puts the keyboard in `control`.
    void typeAgain(int control);

    CString m_user;
};
