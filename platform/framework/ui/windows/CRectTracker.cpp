/*
 * Draws a rectangle with borders and resize handles, finds the part under a point, and lets the
 * mouse move or resize it. Track and TrackRubberBand pick a handle and pass it to TrackHandle,
 * whose message loop feeds mouse positions to Follow. Follow moves the edges, lets AdjustRect
 * limit them and stores the result in m_rect. The rectangle may be inverted (right less than left,
 * or bottom less than top), so hit testing and drawing work on a normalised copy while m_rect
 * keeps its edges as dragged.
 */
#include "CRectTracker.h"

#include "CPaintDC.h"
#include "CWnd.h"
#include "TrackingLoop.h"

#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>
#include <optional>

namespace {

// The four predicates split a handle into the edges it drags. A corner answers true to one
// horizontal and one vertical test, a side to a single test, and hitMiddle to none.
bool movesLeft(int handle)
{
    return handle == CRectTracker::hitTopLeft || handle == CRectTracker::hitBottomLeft ||
           handle == CRectTracker::hitLeft;
}
bool movesRight(int handle)
{
    return handle == CRectTracker::hitTopRight || handle == CRectTracker::hitBottomRight ||
           handle == CRectTracker::hitRight;
}
bool movesTop(int handle)
{
    return handle == CRectTracker::hitTopLeft || handle == CRectTracker::hitTopRight ||
           handle == CRectTracker::hitTop;
}
bool movesBottom(int handle)
{
    return handle == CRectTracker::hitBottomLeft || handle == CRectTracker::hitBottomRight ||
           handle == CRectTracker::hitBottom;
}

CRect normalised(const CRect& r)
{
    CRect n = r;
    n.NormalizeRect();
    return n;
}

// The point of the rectangle that the handle carries: the corner, or the middle of the side.
CPoint anchorOf(const CRect& r, int handle)
{
    // The edges are used as stored, not normalised. For the rectangle 10, 20, 50, 40, hitRight
    // gives (50, 30) and hitBottomRight gives (50, 40).
    const int x = movesLeft(handle) ? r.left : movesRight(handle) ? r.right : (r.left + r.right) / 2;
    const int y = movesTop(handle) ? r.top : movesBottom(handle) ? r.bottom : (r.top + r.bottom) / 2;
    return handle == CRectTracker::hitMiddle ? CPoint(r.left, r.top) : CPoint(x, y);
}

// Opposite handles share a cursor. The handle should already have gone through NormalizeHit, or an
// inverted rectangle would show the wrong diagonal.
UINT cursorOf(int handle)
{
    switch (handle) {
    case CRectTracker::hitTopLeft:
    case CRectTracker::hitBottomRight:
        return IDC_SIZENWSE;
    case CRectTracker::hitTopRight:
    case CRectTracker::hitBottomLeft:
        return IDC_SIZENESW;
    case CRectTracker::hitTop:
    case CRectTracker::hitBottom:
        return IDC_SIZENS;
    case CRectTracker::hitLeft:
    case CRectTracker::hitRight:
        return IDC_SIZEWE;
    default:
        return IDC_SIZEALL;
    }
}

} // namespace

CRectTracker::CRectTracker() = default;

CRectTracker::CRectTracker(const RECT* lpSrcRect, UINT nStyle)
    : m_rect(lpSrcRect != nullptr ? CRect(*lpSrcRect) : CRect()), m_nStyle(static_cast<int>(nStyle))
{
}

CRectTracker::~CRectTracker() = default;

// With size 6 and edges 10 and 50, the left handle spans 10 to 16 inside or 4 to 10 outside, the
// right one 44 to 50 or 50 to 56, and a middle handle 27 to 33.
void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const
{
    const CRect n = normalised(m_rect);
    const CPoint at = anchorOf(m_rect, nHandle);
    const int size = m_nHandleSize;
    const bool outside = (m_nStyle & resizeOutside) != 0;
    // Along each axis a handle either centres on the side's middle or lies inside (outside) the edge.
    auto start = [&](int coordinate, int low, bool centred) {
        if (centred) {
            return coordinate - size / 2;
        }
        // Compares with the normalised edge instead of the handle's name, so that handles of an
        // inverted rectangle still fall on the proper side of the edge.
        const bool atLow = coordinate == low;
        return outside ? (atLow ? coordinate - size : coordinate) : (atLow ? coordinate : coordinate - size);
    };
    const int left = start(at.x, n.left, !movesLeft(nHandle) && !movesRight(nHandle));
    const int top = start(at.y, n.top, !movesTop(nHandle) && !movesBottom(nHandle));
    pHandleRect->SetRect(left, top, left + size, top + size);
}

UINT CRectTracker::GetHandleMask() const
{
    const CRect n = normalised(m_rect);
    // Bits 0 to 3 are the corners, which are always included. A side's middle handle needs room
    // for three: with size 6, a width of 18 adds top and bottom, while 17 does not.
    UINT mask = 0x0F;
    if (n.Width() >= 3 * m_nHandleSize) {
        mask |= (1u << hitTop) | (1u << hitBottom);
    }
    if (n.Height() >= 3 * m_nHandleSize) {
        mask |= (1u << hitLeft) | (1u << hitRight);
    }
    return mask;
}

int CRectTracker::HitTestHandles(CPoint point) const
{
    const UINT mask = GetHandleMask();
    // Corners come first in the numbering, so they win where squares overlap. The mask is the one
    // Draw uses, so a handle that is not drawn cannot be hit.
    for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
        CRect square;
        GetHandleRect(handle, &square);
        if ((mask & (1u << handle)) != 0 && square.PtInRect(point)) {
            return handle;
        }
    }
    return hitNothing;
}

int CRectTracker::HitTest(CPoint point) const
{
    // Handles are tested before the body because inside handles lie within the rectangle and would
    // otherwise be taken for hitMiddle.
    if ((m_nStyle & (resizeInside | resizeOutside)) != 0) {
        if (const int handle = HitTestHandles(point); handle != hitNothing) {
            return handle;
        }
    }
    return normalised(m_rect).PtInRect(point) ? hitMiddle : hitNothing;
}

int CRectTracker::NormalizeHit(int nHandle) const
{
    // hitNothing and hitMiddle have no mirror image, and they would index outside the eight-entry
    // tables below.
    if (nHandle < hitTopLeft || nHandle == hitMiddle) {
        return nHandle;
    }
    static constexpr int kMirrorX[] = {hitTopRight, hitTopLeft, hitBottomLeft, hitBottomRight,
                                       hitTop,      hitLeft,    hitBottom,     hitRight};
    static constexpr int kMirrorY[] = {hitBottomLeft, hitBottomRight, hitTopRight, hitTopLeft,
                                       hitBottom,     hitRight,       hitTop,      hitLeft};
    // Each inverted axis swaps the handle once. hitTopLeft becomes hitTopRight when the width is
    // inverted, and hitBottomRight when the height is inverted too.
    if (m_rect.right < m_rect.left) {
        nHandle = kMirrorX[nHandle];
    }
    if (m_rect.bottom < m_rect.top) {
        nHandle = kMirrorY[nHandle];
    }
    return nHandle;
}

void CRectTracker::GetTrueRect(RECT* lpTrueRect) const
{
    CRect r = normalised(m_rect);
    // Outside handles and a hatched border both take up one handle size, so the rectangle grows
    // once even with both styles: 10, 20, 50, 40 becomes 4, 14, 56, 46 with size 6.
    if ((m_nStyle & (resizeOutside | hatchedBorder)) != 0) {
        r.InflateRect(m_nHandleSize, m_nHandleSize);
    }
    *lpTrueRect = r;
}

void CRectTracker::Draw(CDC* pDC) const
{
    const int saved = pDC->SaveDC();
    const CRect r = normalised(m_rect);
    pDC->SetBkMode(TRANSPARENT);
    if ((m_nStyle & (hatchInside | hatchedBorder)) != 0) {
        CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 0));
        if ((m_nStyle & hatchInside) != 0) {
            pDC->FillRect(&r, &hatch);
        }
        if ((m_nStyle & hatchedBorder) != 0) {
            CRect t;
            GetTrueRect(&t);
            // Top and bottom strips take the full width and the side strips only the height
            // between them, so the corners are not hatched twice.
            const CRect strips[] = {
                CRect(t.left, t.top, t.right, r.top), CRect(t.left, r.bottom, t.right, t.bottom),
                CRect(t.left, r.top, r.left, r.bottom), CRect(r.right, r.top, t.right, r.bottom)};
            for (const CRect& strip : strips) {
                pDC->FillRect(&strip, &hatch);
            }
        }
    }
    if ((m_nStyle & (solidLine | dottedLine)) != 0) {
        CPen pen((m_nStyle & dottedLine) != 0 ? PS_DOT : PS_SOLID, 0, RGB(0, 0, 0));
        pDC->SelectObject(&pen);
        // The null brush keeps Rectangle from filling the inside and covering what is drawn there.
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&r);
        // Puts a stock pen back before the local pen is destroyed, as a pen must not be deleted
        // while selected into a device context.
        pDC->SelectStockObject(BLACK_PEN);
    }
    if ((m_nStyle & (resizeInside | resizeOutside)) != 0) {
        const UINT mask = GetHandleMask();
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
            if ((mask & (1u << handle)) != 0) {
                CRect square;
                GetHandleRect(handle, &square);
                pDC->FillSolidRect(&square, RGB(0, 0, 0));
            }
        }
    }
    pDC->RestoreDC(saved);
}

BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const
{
    if (nHitTest != HTCLIENT || pWnd == nullptr) {
        return FALSE;
    }
    CPoint point;
    // The position comes in screen coordinates, while HitTest expects the window's client
    // coordinates.
    GetCursorPos(&point);
    pWnd->ScreenToClient(&point);
    const int handle = HitTest(point);
    if (handle == hitNothing) {
        return FALSE;
    }
    ::SetCursor(LoadCursor(nullptr, cursorOf(NormalizeHit(handle))));
    return TRUE;
}

void CRectTracker::DrawTrackerRect(const RECT* lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd)
{
    CRect r = normalised(CRect(*lpRect));
    // The rectangle is in pWnd's coordinates but is drawn on pWndClipTo, so it is converted by way
    // of the screen.
    if (pWndClipTo != nullptr && pWndClipTo != pWnd && pWnd != nullptr) {
        pWnd->ClientToScreen(&r);
        pWndClipTo->ScreenToClient(&r);
    }
    // DrawFocusRect inverts pixels, so a second call with the same rectangle removes the frame.
    // That is why m_bErase needs no separate handling here.
    pDC->DrawFocusRect(&r);
    m_rectLast = r;
    m_sizeLast = CSize(1, 1);
}

// The dragged edge gives way and the opposite one stays. With right at 50 and a minimum width of
// 10, a left edge dragged to 45 is set back to 40. Moving the whole rectangle does not change its
// size, and inversion turns the limits off altogether.
void CRectTracker::AdjustRect(int nHandle, RECT* lpRect)
{
    if (nHandle == hitMiddle || m_bAllowInvert) {
        return;
    }
    if (movesLeft(nHandle)) {
        lpRect->left = std::min<LONG>(lpRect->left, lpRect->right - m_sizeMin.cx);
    }
    if (movesRight(nHandle)) {
        lpRect->right = std::max<LONG>(lpRect->right, lpRect->left + m_sizeMin.cx);
    }
    if (movesTop(nHandle)) {
        lpRect->top = std::min<LONG>(lpRect->top, lpRect->bottom - m_sizeMin.cy);
    }
    if (movesBottom(nHandle)) {
        lpRect->bottom = std::max<LONG>(lpRect->bottom, lpRect->top + m_sizeMin.cy);
    }
}

// Called during tracking after m_rect has changed, with the previous rectangle as argument. The
// old frame is already erased and the new one not yet drawn, so an override can repaint without
// disturbing the frame.
void CRectTracker::OnChangedRect(const CRect&) {}

BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo)
{
    const int handle = HitTest(point);
    if (handle == hitNothing) {
        return FALSE;
    }
    m_bAllowInvert = bAllowInvert;
    return TrackHandle(handle, pWnd, point, pWndClipTo);
}

BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert)
{
    m_bAllowInvert = bAllowInvert;
    // Starts as an empty rectangle at the point, whose bottom right corner is then dragged.
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    // Normalised first because IsRectEmpty also counts an inverted rectangle as empty. A drag
    // straight along one axis has no area and returns FALSE.
    return TrackHandle(hitBottomRight, pWnd, point, nullptr) && !normalised(m_rect).IsRectEmpty();
}

// Moves the handle's corner or side (the whole rectangle for hitMiddle) to `at`, held where it was
// grabbed; true when the rectangle changed.
bool CRectTracker::Follow(int nHandle, CPoint grab, CPoint at)
{
    // Subtracting the grab offset keeps the edge from jumping to the mouse. A corner at (50, 40)
    // grabbed at (52, 41) moves to (58, 44) when the mouse reaches (60, 45).
    const CPoint to(at.x - grab.x, at.y - grab.y);
    CRect r = m_rect;
    if (nHandle == hitMiddle) {
        r.OffsetRect(to.x - r.left, to.y - r.top);
    }
    if (movesLeft(nHandle)) {
        r.left = to.x;
    }
    if (movesRight(nHandle)) {
        r.right = to.x;
    }
    if (movesTop(nHandle)) {
        r.top = to.y;
    }
    if (movesBottom(nHandle)) {
        r.bottom = to.y;
    }
    // Runs before the comparison, so mouse movement that the limits cancel out counts as no change
    // and causes no redraw.
    AdjustRect(nHandle, &r);
    const bool changed = r != m_rect;
    m_rect = r;
    return changed;
}

BOOL CRectTracker::TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo)
{
    // Refuses to start while a window already holds the mouse capture.
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || ::GetCapture() != nullptr) {
        return FALSE;
    }
    const CRect start = m_rect;
    const CPoint anchor = anchorOf(m_rect, nHandle);
    const CPoint grab(point.x - anchor.x, point.y - anchor.y);
    CClientDC dc(pWndClipTo != nullptr ? pWndClipTo : pWnd);
    // Holds the frame now on the screen, if there is one. Each frame must be erased with exactly
    // the rectangle it was drawn with, since drawing inverts.
    std::optional<CRect> drawn;
    auto show = [&](const CRect& r, bool erase, bool last) {
        m_bErase = erase;
        m_bFinalErase = last;
        DrawTrackerRect(&r, pWndClipTo, &dc, pWnd);
    };
    bool cancelled = false;
    const bool ended = kw::ui::RunTrackingLoop(*pWnd, [&](const MSG& msg) {
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            const CRect before = m_rect;
            const bool changed = Follow(nHandle, grab, KW_MSG_POINT(msg.lParam));
            const bool last = msg.message == WM_LBUTTONUP;
            // The old frame goes before OnChangedRect and before the new one is drawn. On button
            // up it is erased even when the rectangle is unchanged, with the final flag set. A
            // click without movement draws nothing.
            if (drawn && (changed || last)) {
                show(*drawn, true, last);
                drawn.reset();
            }
            if (changed) {
                OnChangedRect(before);
            }
            if (last) {
                return kw::ui::TrackStep::Done;
            }
            if (changed) {
                show(m_rect, false, false);
                drawn = m_rect;
            }
            return kw::ui::TrackStep::Taken;
        }
        case WM_KEYDOWN:
            if (msg.wParam != VK_ESCAPE) {
                return kw::ui::TrackStep::Taken; // no typing while a rectangle follows the mouse
            }
            [[fallthrough]];
        case WM_RBUTTONDOWN:
            if (drawn) {
                show(*drawn, true, true);
                drawn.reset();
            }
            cancelled = true;
            return kw::ui::TrackStep::Done;
        default:
            return msg.message == WM_SETCURSOR ? kw::ui::TrackStep::Pass : kw::ui::TrackStep::Taken;
        }
    });
    if (drawn) {
        show(*drawn, true, true); // the capture was lost while the rectangle showed
    }
    m_bErase = m_bFinalErase = FALSE;
    // A track that was cancelled or broken off restores the rectangle it began with.
    if (!ended || cancelled) {
        m_rect = start;
        return FALSE;
    }
    // Compared with the start, not the last step, so dragging away and back again returns FALSE.
    return m_rect != start;
}
