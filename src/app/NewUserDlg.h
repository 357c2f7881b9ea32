// A new user account: its name, full name, user type, password typed twice and the first project it may
// open. OK creates it through the administration services, which check the acting user's right and audit
// it; the dialog stays when the name is not allowed or in use, or the passwords differ.
#pragma once

#include <base/ui/MDialog.h>
#include <framework/ui/windows/CComboBox.h>
#include <vector>

class NewUserDlg : public MDialog
{
public:
    // `userTypes` and `projects`: the names offered.
    NewUserDlg(std::vector<CString> userTypes, std::vector<CString> projects, CWnd* parent = nullptr);

    // The user made, after OK.
    const CString& GetCreatedName() const { return m_name; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void typePasswordsAgain();

    std::vector<CString> m_userTypes;
    std::vector<CString> m_projects;
    CComboBox m_typeList;
    CComboBox m_projectList;
    CString m_name;
};
