// A combo box: drop-down list (CBS_DROPDOWNLIST) or drop-down with an edit field (CBS_DROPDOWN). A
// selection made by the user sends CBN_SELCHANGE; typing in the field CBN_EDITCHANGE; the list sends
// CBN_DROPDOWN and CBN_CLOSEUP, focus CBN_SETFOCUS and CBN_KILLFOCUS.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/ControlStyles.h>

inline constexpr int CB_ERR = -1;

class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int AddString(const char* lpszString);
    int InsertString(int nIndex, const char* lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    // Selects the first item from nStartAfter + 1 on whose text begins with lpszString (case
    // ignored), wrapping round; CB_ERR and the selection unchanged when none does.
    int SelectString(int nStartAfter, const char* lpszString);
    int FindString(int nStartAfter, const char* lpszString) const;
    int FindStringExact(int nIndexStart, const char* lpszFind) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    BOOL HasEdit() const;
    // Drops the list down or closes it.
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    void ApplyWindowText() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int Find(int nStartAfter, const char* lpszString, bool exact) const;
    void TextFromSelection();
    bool m_bSetting = false;
    bool m_bSorted = false;
};
