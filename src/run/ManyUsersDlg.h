// Warns that other users are connected to the system about to be connected; OK goes on.
#pragma once

#include <base/ui/MDialog.h>
#include <framework/ui/windows/CListBox.h>
#include <vector>

class ManyUsersDlg : public MDialog
{
public:
    explicit ManyUsersDlg(CWnd* parent = nullptr);

    std::vector<CString> m_users; // as the system lists them; a name may repeat
    CString m_systemName;

    CListBox& GetList() { return m_list; }
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CListBox m_list;
};
