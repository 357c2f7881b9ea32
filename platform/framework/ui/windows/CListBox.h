// A list box with item data; a selection made by the user sends LBN_SELCHANGE, a double click
// LBN_DBLCLK.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/ControlStyles.h>

inline constexpr int LB_ERR = -1;

class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int AddString(const char* lpszItem);
    int InsertString(int nIndex, const char* lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int FindStringExact(int nIndexStart, const char* lpszFind) const;
    int SelectString(int nStartAfter, const char* lpszItem);
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int GetText(int nIndex, CString& rString) const;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;

private:
    bool m_bSetting = false;
    bool m_bSorted = false;
};
