// A tab strip. A tab chosen by the user sends TCN_SELCHANGE.
#pragma once

#include <framework/ui/windows/CWnd.h>

class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int InsertItem(int nItem, const char* lpszItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int nItem);
    CString GetItemText(int nItem) const;
    // The tab's rectangle in the control's client coordinates; FALSE for a tab that does not exist.
    BOOL GetItemRect(int nItem, RECT* lpRect) const;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;

private:
    bool m_bSetting = false;
};
