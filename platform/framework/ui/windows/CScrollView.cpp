/*
 * Scrolls a document larger than its window. SetScrollSizes converts the logical sizes to device
 * units, and from then on the scroll position is kept in device units and converted back only for
 * callers that ask in logical ones. Bar messages, the wheel and ScrollToPosition all end in
 * ScrollToDevicePosition, which clamps the position, moves child windows, repaints and sets the
 * bars. OnPrepareDC then shifts the drawing by the same position. Until SetScrollSizes has run the
 * mapping mode is 0, and the bars and the drawing origin are left alone.
 */
#include "CScrollView.h"

#include <cstdlib>
#include <framework/ui/drawing/CDC.h>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_MESSAGE(WM_HSCROLL, &CScrollView::OnHScroll)
ON_MESSAGE(WM_VSCROLL, &CScrollView::OnVScroll)
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

// Logical to device units the way the drawing layer maps them, without a window's origin.
CSize toDevice(int mapMode, SIZE size)
{
    // MM_TEXT maps one logical unit to one pixel, so no device context is needed.
    if (mapMode == MM_TEXT) {
        return size;
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(mapMode);
    dc.LPtoDP(&size);
    // Modes whose y axis grows upwards turn a positive height into a negative device value; a size
    // needs the magnitude only.
    return CSize(std::abs(size.cx), std::abs(size.cy));
}

} // namespace

CScrollView::CScrollView() = default;
CScrollView::~CScrollView() = default;

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = toDevice(nMapMode, sizeTotal);
    m_pageDev = toDevice(nMapMode, sizePage);
    m_lineDev = toDevice(nMapMode, sizeLine);
    // A zero page becomes a tenth of the document and a zero line a tenth of the page, each
    // direction by itself. A total of 1000 pixels gives a page of 100 and a line of 10. The page
    // has to be settled first because the line is derived from it.
    if (m_pageDev.cx == 0) {
        m_pageDev.cx = m_totalDev.cx / 10;
    }
    if (m_pageDev.cy == 0) {
        m_pageDev.cy = m_totalDev.cy / 10;
    }
    if (m_lineDev.cx == 0) {
        m_lineDev.cx = m_pageDev.cx / 10;
    }
    if (m_lineDev.cy == 0) {
        m_lineDev.cy = m_pageDev.cy / 10;
    }
    UpdateBars();
}

void CScrollView::UpdateBars()
{
    const QWidget* area = GetClientWidget();
    // Showing or hiding a bar can resize the client area, which comes back here through OnSize;
    // the flag stops that inner call from starting the work again.
    if (m_nMapMode == 0 || m_insideUpdate || area == nullptr) {
        return;
    }
    m_insideUpdate = true;
    // One bar takes room from the other's direction, which may then need its bar too.
    const int extent = kw::ui::scrollBarExtent();
    // With an area of 200 by 100, an extent of 16 and a document of 190 by 150, the width fits at
    // first but the height does not. The vertical bar leaves 184 pixels across, so 190 no longer
    // fits and the horizontal bar is needed too, leaving a client of 184 by 84.
    bool needH = m_totalDev.cx > area->width();
    bool needV = m_totalDev.cy > area->height();
    needH = needH || (needV && m_totalDev.cx > area->width() - extent);
    needV = needV || (needH && m_totalDev.cy > area->height() - extent);
    const CSize client(std::max(0, area->width() - (needV ? extent : 0)),
                       std::max(0, area->height() - (needH ? extent : 0)));
    const CPoint max(std::max(0, m_totalDev.cx - client.cx), std::max(0, m_totalDev.cy - client.cy));
    const CPoint pos(std::clamp(static_cast<int>(m_ptDevScroll.x), 0, static_cast<int>(max.x)),
                     std::clamp(static_cast<int>(m_ptDevScroll.y), 0, static_cast<int>(max.y)));
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range is inclusive and the page counts as part of it, so the furthest position is nMax -
    // nPage + 1. For a document 190 wide in a client of 184 that is 189 - 184 + 1 = 6, the same as
    // max.x.
    info.nMax = m_totalDev.cx - 1;
    info.nPage = static_cast<UINT>(client.cx);
    info.nPos = pos.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &info);
    info.nMax = m_totalDev.cy - 1;
    info.nPage = static_cast<UINT>(client.cy);
    info.nPos = pos.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info);
    ScrollToDevicePosition(m_ptDevScroll); // a smaller document may leave the position outside
    m_insideUpdate = false;
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::MaxDevicePosition() const
{
    // Uses the client area as it is now, without the bars. A direction in which the document fits
    // yields 0, which pins the position there.
    CRect client;
    GetClientRect(&client);
    return CPoint(std::max(0, m_totalDev.cx - client.Width()), std::max(0, m_totalDev.cy - client.Height()));
}

CPoint CScrollView::GetScrollPosition() const
{
    CPoint pt = m_ptDevScroll;
    // Device and logical units are the same in MM_TEXT, and mode 0 has no mapping yet, so the
    // stored position is returned as it is. The temporary context has no origin set, so the
    // conversion is a pure change of units.
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.DPtoLP(&pt);
    }
    return pt;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.LPtoDP(&pt);
    }
    ScrollToDevicePosition(pt);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    // Callers may pass positions outside the document; this is where they are brought into range,
    // so ScrollStep and ScrollBy need no checks of their own.
    const CPoint max = MaxDevicePosition();
    const CPoint pos(std::clamp(static_cast<int>(ptDev.x), 0, max.x),
                     std::clamp(static_cast<int>(ptDev.y), 0, max.y));
    if (pos != m_ptDevScroll) {
        // Old minus new: scrolling down from 0 to 30 gives -30, so the children move up by 30
        // pixels.
        const QPoint by(m_ptDevScroll.x - pos.x, m_ptDevScroll.y - pos.y);
        m_ptDevScroll = pos;
        // Child windows move with the document, as Win32's ScrollWindow moves them.
        for (QObject* object : GetClientWidget()->children()) {
            auto* widget = qobject_cast<QWidget*>(object);
            // The view's own bars stay at its edges.
            const CWnd* owner = widget != nullptr ? CWnd::FromWidget(widget) : nullptr;
            // Skips widgets that belong to no window object or to the view itself, and top-level
            // windows, whose positions are on the screen rather than in the document.
            if (owner != nullptr && owner != this && !widget->isWindow()) {
                widget->move(widget->pos() + by);
            }
        }
        Invalidate();
    }
    // Done even when the position did not change, so that a bar asked to go past the end shows the
    // clamped position again.
    if (m_nMapMode != 0) {
        ::SetScrollPos(m_hWnd, SB_HORZ, pos.x);
        ::SetScrollPos(m_hWnd, SB_VERT, pos.y);
    }
}

void CScrollView::ScrollBy(int dx, int dy)
{
    ScrollToDevicePosition(CPoint(m_ptDevScroll.x + dx, m_ptDevScroll.y + dy));
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC != nullptr && m_nMapMode != 0) {
        // A negative viewport origin moves the drawing up and left: with a scroll position of 30,
        // what lies 30 pixels down the document lands on the window's top edge. The origin is in
        // device units, so the stored position needs no conversion.
        pDC->SetMapMode(m_nMapMode);
        pDC->SetViewportOrg(-m_ptDevScroll.x, -m_ptDevScroll.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars(); // a larger window may need no bars and show the document's end
}

int CScrollView::ScrollStep(UINT code, int pos, int page, int line, int thumb, int max) const
{
    // Works out the wanted position for one direction without limiting it; the caller's
    // ScrollToDevicePosition does that. Codes not listed, such as SB_ENDSCROLL, keep the position.
    switch (code) {
    case SB_LINEUP:
        return pos - line;
    case SB_LINEDOWN:
        return pos + line;
    case SB_PAGEUP:
        return pos - page;
    case SB_PAGEDOWN:
        return pos + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return thumb;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return max;
    default:
        return pos;
    }
}

LRESULT CScrollView::OnHScroll(WPARAM wParam, LPARAM)
{
    // The low word carries the scroll code and the high word the thumb position, which counts only
    // for the two thumb codes. The other direction's position is passed on unchanged.
    const int x = ScrollStep(LOWORD(wParam), m_ptDevScroll.x, m_pageDev.cx, m_lineDev.cx,
                             static_cast<short>(HIWORD(wParam)), MaxDevicePosition().x);
    ScrollToDevicePosition(CPoint(x, m_ptDevScroll.y));
    return 0;
}

LRESULT CScrollView::OnVScroll(WPARAM wParam, LPARAM)
{
    const int y = ScrollStep(LOWORD(wParam), m_ptDevScroll.y, m_pageDev.cy, m_lineDev.cy,
                             static_cast<short>(HIWORD(wParam)), MaxDevicePosition().y);
    ScrollToDevicePosition(CPoint(m_ptDevScroll.x, y));
    return 0;
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Three lines a notch, at most a page, down the document or, without a vertical bar, across it.
    const bool vertical = m_totalDev.cy > GetClientSize().cy;
    const bool horizontal = !vertical && m_totalDev.cx > GetClientSize().cx;
    // With nothing to scroll the message goes to the base class instead of being reported as
    // handled.
    if (!vertical && !horizontal) {
        return CView::OnMouseWheel(nFlags, zDelta, pt);
    }
    // A positive delta means the wheel was turned away from the user, which scrolls towards the
    // start, hence the minus. One notch of 120 gives -3 lines; with a line of 10 and a page of 100
    // that is a move of -30.
    const int lines = -zDelta * 3 / WHEEL_DELTA;
    const int step = vertical ? m_lineDev.cy : m_lineDev.cx;
    const int page = vertical ? m_pageDev.cy : m_pageDev.cx;
    const int by = std::clamp(lines * step, -page, page);
    ScrollBy(horizontal ? by : 0, vertical ? by : 0);
    return TRUE;
}
