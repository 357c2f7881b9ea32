// A list box with item data; a selection made by the user sends LBN_SELCHANGE, a double click
// LBN_DBLCLK. An owner-drawn list box (LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE) asks its parent for the
// height of its items (WM_MEASUREITEM: once for fixed heights, per item for variable ones) and to draw
// each item as it shows (WM_DRAWITEM, OwnerDraw.h); a parent that leaves them to the default procedure
// lets MeasureItem and DrawItem answer.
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

    // Draws an item of an owner-drawn list box its parent did not draw; the default draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);
    // Sets the height of an item its parent did not measure; the default keeps the font's height.
    virtual void MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct);

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    bool m_bSetting = false;
    bool m_bSorted = false;
};
