// At the log-on, for an account that must choose a new password before its session opens: the new
// password typed twice. OK keeps it (it differs from the current one and both copies agree); Cancel
// leaves nothing logged on.
#pragma once

#include <base/data/Password.h>
#include <base/ui/MDialog.h>
#include <resources/ResourceIds.h>

class NewPasswordDlg : public MDialog
{
    DECLARE_DYNAMIC(NewPasswordDlg)
public:
    // `current` is the password the log-on was given, which the new one must differ from; `prompt` says
    // why a new one is asked (formatted with the user's name).
    NewPasswordDlg(const CString& user, const Password& current, CWnd* pParentWnd = nullptr,
                   kw::res::StringId prompt = kw::res::StringId());

    // After IDOK: the new password.
    const Password& Chosen() const { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void typeAgain(kw::res::StringId message);

    CString m_strUser;
    kw::res::StringId m_prompt;
    const Password& m_current;
    Password m_chosen;
};
