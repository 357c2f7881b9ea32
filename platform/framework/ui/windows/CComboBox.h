// A combo box: drop-down list (CBS_DROPDOWNLIST) or drop-down with an edit field (CBS_DROPDOWN). A
// choice the person completes (an entry picked from the list, or stepped to with the arrow keys or the
// wheel while the list is closed) sends CBN_SELENDOK, CBN_CLOSEUP when it closed the list, then
// CBN_SELCHANGE; a list closed without a choice (Escape, a click elsewhere, the focus leaving) sends
// CBN_SELENDCANCEL and CBN_CLOSEUP. Typing in the field sends CBN_EDITCHANGE, opening the list
// CBN_DROPDOWN, focus CBN_SETFOCUS and CBN_KILLFOCUS. Code that selects or closes the list is told
// nothing but CBN_CLOSEUP.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/ControlStyles.h>

inline constexpr int CB_ERR = -1;

namespace kw::ui {
class ComboWidget;
}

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
    friend class kw::ui::ComboWidget;
    int Find(int nStartAfter, const char* lpszString, bool exact) const;
    void TextFromSelection();
    void OnUserChoice();
    void OnListDropping();
    void OnListClosed();
    void FinishListClosed();
    bool m_bSetting = false;
    bool m_bListClosing = false; // the person closed the list; the choice, if any, is still to come
    bool m_bChoiceTaken = false; // ... and chose: the event that closed it may report it once more
    bool m_bSorted = false;
};
