// A rectangle a person moves or resizes with the mouse, or draws as a rubber band: drawn with its
// border and resize handles (Draw), asked which part is under a point (HitTest) and which cursor shows
// there (SetCursor), and followed in a nested loop while the left button is held (Track,
// TrackRubberBand). The rectangle is in the client coordinates of the window tracked in. Escape or the
// right button cancels a track and restores the rectangle; the button let go keeps the new one.
// Derived trackers draw the moving rectangle their own way (DrawTrackerRect), bend it as it moves
// (AdjustRect) and hear each change (OnChangedRect).
#pragma once

#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/WinTypes.h>

class CDC;
class CWnd;
struct MSG;

class CRectTracker
{
public:
    enum StyleFlags
    {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit
    {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(const RECT* lpSrcRect, UINT nStyle);
    virtual ~CRectTracker();

    // The border and, with a resize style, the handles.
    void Draw(CDC* pDC) const;
    // The rectangle with whatever lies outside it (outside handles, a hatched border).
    void GetTrueRect(RECT* lpTrueRect) const;
    // The cursor of the part under the mouse, when nHitTest is HTCLIENT and a part is there; TRUE when
    // it set one.
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
    // Moves or resizes the rectangle by the part under `point` until the left button comes up; TRUE
    // when the button came up and the rectangle changed. pWndClipTo, when given, is drawn on instead.
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
    // Draws a new rectangle from `point` to wherever the button comes up; TRUE when it is not empty.
    BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);
    // hitNothing, a handle or hitMiddle.
    int HitTest(CPoint point) const;
    // The handle a person sees at nHandle once an inverted rectangle is normalised.
    int NormalizeHit(int nHandle) const;

    // Draws (and, drawn again, removes) the rectangle while it moves; the default inverts a dotted
    // frame on the window's overlay.
    virtual void DrawTrackerRect(const RECT* lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
    // Bends the rectangle as handle nHandle moves it; the default keeps the minimum size and, unless
    // inverting is allowed, the edges in order.
    virtual void AdjustRect(int nHandle, RECT* lpRect);
    virtual void OnChangedRect(const CRect& rectOld);
    // The handles shown (bit n for handle n); the default leaves out the middle handles of a side too
    // short for them.
    virtual UINT GetHandleMask() const;

    CRect m_rect;
    CSize m_sizeMin;
    int m_nStyle = 0;
    int m_nHandleSize = 6;

protected:
    // Handle nHandle's square, in the rectangle's coordinates.
    void GetHandleRect(int nHandle, CRect* pHandleRect) const;
    int HitTestHandles(CPoint point) const;

    BOOL m_bAllowInvert = FALSE;
    BOOL m_bErase = FALSE;      // DrawTrackerRect removes what it drew
    BOOL m_bFinalErase = FALSE; // ... for the last time: the tracking ends
    CRect m_rectLast;
    CSize m_sizeLast;

private:
    BOOL TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo);
    bool Follow(int nHandle, CPoint grab, CPoint at);
};
