/*
 * Wraps a scroll bar widget as a window whose scroll calls act on the control itself. Create runs
 * the base creation, during which CreateWidget builds the widget from the style bits, and then
 * hands the widget the finished window handle. The position, range, page and arrow methods keep no
 * state here: they pass SB_CTL on, which selects the control's own bar rather than a window's
 * SB_HORZ or SB_VERT bar.
 */
#include "CScrollBar.h"

#include "ScrollBarWidget.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID)) {
        return FALSE;
    }
    // The handle does not exist yet when CreateWidget builds the bar, which is why it gets a null
    // control there and the real one here. The cast relies on CreateWidget making a
    // ScrollBarWidget.
    static_cast<kw::ui::ScrollBarWidget*>(GetWidget())->setControl(m_hWnd);
    return TRUE;
}

QWidget* CScrollBar::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    // SBS_HORZ is zero in Win32, so a horizontal bar can only be recognised by the missing
    // SBS_VERT bit.
    const Qt::Orientation orientation = (cs.style & SBS_VERT) != 0 ? Qt::Vertical : Qt::Horizontal;
    const HWND parent = cs.hwndParent != nullptr ? cs.hwndParent->GetSafeHwnd() : nullptr;
    auto* bar = new kw::ui::ScrollBarWidget(orientation, pParent, parent, nullptr);
    // Win32's control takes the focus when clicked, and from the keyboard as a tab stop.
    bar->setFocusPolicy((cs.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
    return bar;
}

int CScrollBar::GetScrollPos() const
{
    return CWnd::GetScrollPos(SB_CTL);
}

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw)
{
    return CWnd::SetScrollPos(SB_CTL, nPos, bRedraw);
}

void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const
{
    CWnd::GetScrollRange(SB_CTL, lpMinPos, lpMaxPos);
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    CWnd::SetScrollRange(SB_CTL, nMinPos, nMaxPos, bRedraw);
}

void CScrollBar::ShowScrollBar(BOOL bShow)
{
    CWnd::ShowScrollBar(SB_CTL, bShow);
}

BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags)
{
    return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    return CWnd::SetScrollInfo(SB_CTL, lpScrollInfo, bRedraw);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    return CWnd::GetScrollInfo(SB_CTL, lpScrollInfo, nMask);
}

int CScrollBar::GetScrollLimit()
{
    return CWnd::GetScrollLimit(SB_CTL);
}
