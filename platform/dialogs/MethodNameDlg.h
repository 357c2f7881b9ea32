// The name dialog of opening and saving methods: the stored methods of one kind listed, a name typed or
// picked from them. For opening the name must be one of the list; for saving it must be a name a user
// may store under. The dialog stays open on a name it refuses.
#pragma once

#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CEdit.h>
#include <framework/ui/windows/CListBox.h>
#include <vector>

class MethodNameDlg : public CDialog
{
public:
    enum Purpose
    {
        kOpen,
        kSave,
    };

    MethodNameDlg(Purpose purpose, const CString& title, std::vector<CString> names, CWnd* parent);

    // In: the name offered; out: the name chosen.
    CString m_name;

    const std::vector<CString>& GetNames() const { return m_names; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelChange();
    void OnDblClk();
    DECLARE_MESSAGE_MAP()

private:
    Purpose m_purpose;
    CString m_title;
    std::vector<CString> m_names;
    CListBox m_list;
    CEdit m_edit;
};
