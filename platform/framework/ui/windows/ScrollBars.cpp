/*
 * Carries out Win32's scroll bar calls on ScrollBarWidget objects, either a window's own two bars
 * or a scroll bar control. The CWnd methods forward to the global functions with the window's
 * handle, and those reach the widget through findBar. Range, page and position live in the widget
 * alone, so nothing is cached here. A change of range or page can show or hide a window's own bar,
 * which then lays the bars out and tells the window that its client area changed. Handlers may
 * therefore run inside a plain setter.
 */
#include "ScrollBars.h"

#include "CWnd.h"
#include "ScrollBarWidget.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace {

// Indexed by nBar, so the order follows SB_HORZ (0) and SB_VERT (1). findBar recognises a bar it
// made earlier by this object name.
const char* const kBarNames[] = {"kwHorizontalScrollBar", "kwVerticalScrollBar"};

// A window's own bar, made hidden on first use when `create`; the control itself for SB_CTL.
kw::ui::ScrollBarWidget* findBar(HWND hWnd, int nBar, bool create)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (wnd == nullptr || wnd->GetWidget() == nullptr) {
        return nullptr;
    }
    // The control must already exist: `create` has no effect here, and a window of another kind
    // gives nullptr.
    if (nBar == SB_CTL) {
        return dynamic_cast<kw::ui::ScrollBarWidget*>(wnd->GetWidget());
    }
    if (nBar != SB_HORZ && nBar != SB_VERT) {
        return nullptr;
    }
    QWidget* client = wnd->GetClientWidget();
    // Direct children only, or a bar belonging to a nested child window could be taken for this
    // window's.
    auto* bar = client->findChild<kw::ui::ScrollBarWidget*>(kBarNames[nBar], Qt::FindDirectChildrenOnly);
    if (bar == nullptr && create) {
        bar = new kw::ui::ScrollBarWidget(nBar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, client, hWnd,
                                          nullptr);
        bar->setObjectName(kBarNames[nBar]);
        // An explicit hide keeps Qt from showing the bar together with its parent.
        bar->hide();
    }
    return bar;
}

// Reads the bar's own flag, not isVisible(), so a bar counts as shown even while its window is
// still hidden.
bool shown(const kw::ui::ScrollBarWidget* bar)
{
    return bar != nullptr && !bar->isHidden();
}

void setShown(HWND hWnd, int nBar, bool show)
{
    // `show` doubles as `create`: hiding a bar that was never made does not make one.
    kw::ui::ScrollBarWidget* bar = findBar(hWnd, nBar, show);
    // Stopping when nothing changes also ends the recursion when a WM_SIZE handler sets the same
    // scroll information again.
    if (bar == nullptr || shown(bar) == show) {
        return;
    }
    bar->setVisible(show);
    if (nBar == SB_CTL) {
        return;
    }
    // The window's client area grows or shrinks by the bar, as Win32 reports it.
    kw::ui::layoutScrollBars(hWnd);
    if (CWnd* wnd = CWnd::FromHandle(hWnd)) {
        kw::ui::clientAreaChanged(*wnd);
    }
}

} // namespace

int SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL)
{
    kw::ui::ScrollBarWidget* bar = lpsi != nullptr ? findBar(hWnd, nBar, true) : nullptr;
    if (bar == nullptr) {
        return 0;
    }
    // The position comes back clamped: range 0 to 100 with page 10 turns a request for 95 into 91.
    // It is kept before setShown, whose notification may run the window's handlers.
    const int pos = bar->setInfo(*lpsi);
    // A change of position alone leaves the bar shown or hidden as it was. Range 0 to 9 with page
    // 10 fits entirely, so that bar is not needed.
    if ((lpsi->fMask & (SIF_RANGE | SIF_PAGE)) != 0) {
        // A bar no longer needed goes, or greys with SIF_DISABLENOSCROLL; a control only greys.
        const bool needed = bar->needed();
        const bool keep = (lpsi->fMask & SIF_DISABLENOSCROLL) != 0;
        if (nBar != SB_CTL) {
            bar->setEnabled(needed);
            setShown(hWnd, nBar, needed || keep);
        } else if (keep) {
            bar->setEnabled(needed);
        }
    }
    return pos;
}

BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi)
{
    const kw::ui::ScrollBarWidget* bar = lpsi != nullptr ? findBar(hWnd, nBar, false) : nullptr;
    if (bar == nullptr) {
        return FALSE;
    }
    bar->info(*lpsi);
    return TRUE;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    // Read before the change, since SetScrollInfo returns the new position.
    const int previous = GetScrollPos(hWnd, nBar);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = nPos;
    SetScrollInfo(hWnd, nBar, &info, bRedraw);
    return previous;
}

// Zero means either position 0 or no bar; GetScrollInfo tells the two apart.
int GetScrollPos(HWND hWnd, int nBar)
{
    const kw::ui::ScrollBarWidget* bar = findBar(hWnd, nBar, false);
    return bar != nullptr ? bar->position() : 0;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = nMinPos;
    info.nMax = nMaxPos;
    // Checked separately because SetScrollInfo's 0 may be a valid position as well as a failure.
    if (findBar(hWnd, nBar, true) == nullptr) {
        return FALSE;
    }
    SetScrollInfo(hWnd, nBar, &info, bRedraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    // Both pointers are written whatever the result, so neither may be null.
    const BOOL found = GetScrollInfo(hWnd, nBar, &info);
    *lpMinPos = info.nMin;
    *lpMaxPos = info.nMax;
    return found;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow)
{
    if (CWnd::FromHandle(hWnd) == nullptr) {
        return FALSE;
    }
    if (wBar == SB_BOTH) {
        setShown(hWnd, SB_HORZ, bShow != FALSE);
        setShown(hWnd, SB_VERT, bShow != FALSE);
    } else {
        setShown(hWnd, wBar, bShow != FALSE);
    }
    // TRUE says that the window exists, not that a bar was found or changed.
    return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows)
{
    // Disabling a single arrow is not modelled: any value but ESB_DISABLE_BOTH enables the whole
    // bar.
    const bool enable = wArrows != ESB_DISABLE_BOTH;
    bool found = false;
    for (const int nBar : {SB_HORZ, SB_VERT, SB_CTL}) {
        const bool named =
            static_cast<int>(wSBflags) == nBar || (static_cast<int>(wSBflags) == SB_BOTH && nBar != SB_CTL);
        if (kw::ui::ScrollBarWidget* bar = named ? findBar(hWnd, nBar, false) : nullptr) {
            bar->setEnabled(enable);
            found = true;
        }
    }
    return found ? TRUE : FALSE;
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (findBar(m_hWnd, nBar, true) == nullptr) {
        return FALSE;
    }
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    // The mask argument replaces whatever the caller left in fMask and decides which fields are
    // filled.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const
{
    return ::GetScrollPos(m_hWnd, nBar);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    ::GetScrollInfo(m_hWnd, nBar, &info);
    // The same limit that setInfo clamps to: 0 to 100 with page 10 gives 91. The cast comes before
    // the subtraction because an unsigned page of 0 would wrap around.
    return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    // Without a splitter's shared bars, the window's own bar shows or goes.
    ::ShowScrollBar(m_hWnd, nBar, bEnable);
}

namespace kw::ui {

void showStyleScrollBars(CWnd& wnd)
{
    // Only a window that Qt gives no bars of its own: lists, edits and views of Qt have theirs.
    const QWidget* widget = wnd.GetWidget();
    // An exact match: a subclass with Q_OBJECT has its own meta-object and is passed over.
    if (widget == nullptr || widget->metaObject() != &QWidget::staticMetaObject) {
        return;
    }
    const DWORD style = wnd.GetStyle();
    for (const int nBar : {SB_HORZ, SB_VERT}) {
        if ((style & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0) {
            SCROLLINFO info; // Win32's first range: 0 to 100
            info.fMask = SIF_RANGE;
            // With no page set, this range counts as needed, so SetScrollInfo shows the bar at
            // once.
            info.nMax = 100;
            ::SetScrollInfo(wnd.GetSafeHwnd(), nBar, &info);
        }
    }
}

int scrollBarExtent()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Takes the full client size in cx and cy and reduces it in place, the vertical bar narrowing the
// width and the horizontal one the height, never below zero.
void subtractScrollBars(HWND hWnd, int& cx, int& cy)
{
    const int extent = scrollBarExtent();
    if (shown(findBar(hWnd, SB_VERT, false))) {
        cx = std::max(0, cx - extent);
    }
    if (shown(findBar(hWnd, SB_HORZ, false))) {
        cy = std::max(0, cy - extent);
    }
}

void layoutScrollBars(HWND hWnd)
{
    ScrollBarWidget* horizontal = findBar(hWnd, SB_HORZ, false);
    ScrollBarWidget* vertical = findBar(hWnd, SB_VERT, false);
    if (horizontal == nullptr && vertical == nullptr) {
        return;
    }
    // No null check is needed: findBar returned a bar, so the handle has a window.
    const QWidget* client = CWnd::FromHandle(hWnd)->GetClientWidget();
    const int extent = scrollBarExtent();
    const int w = client->width();
    const int h = client->height();
    // With both bars shown each stops short of the corner. A 200 by 100 client with extent 16 puts
    // the vertical bar at x 184 with height 84, and the horizontal one at y 84 with width 184.
    const bool both = shown(horizontal) && shown(vertical);
    if (shown(vertical)) {
        vertical->setGeometry(w - extent, 0, extent, h - (both ? extent : 0));
        // Raised so that sibling widgets created later do not cover the bar.
        vertical->raise();
    }
    if (shown(horizontal)) {
        horizontal->setGeometry(0, h - extent, w - (both ? extent : 0), extent);
        horizontal->raise();
    }
}

} // namespace kw::ui
