// The scroll bar control: SBS_HORZ or SBS_VERT. The person's scrolling reaches the parent as
// WM_HSCROLL or WM_VSCROLL with the control's handle; the parent sets the new position.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/ScrollBars.h>

class CScrollBar : public CWnd
{
    DECLARE_DYNAMIC(CScrollBar)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(BOOL bShow = TRUE);
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // The furthest position: the range's end less a page.
    int GetScrollLimit();

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
};
