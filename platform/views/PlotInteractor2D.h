// The user's handle on a plot drawable: zooming with a history, full view, the pick cursor, copying
// the plot to the clipboard, following the window's size, and the vertical scroll bar that scrolls a
// long text legend.
#pragma once

#include "MDC.h"

#include <vector>

class CDC;
class CWnd;
class PlotDrawable2D;

class PlotInteractor2D
{
public:
    PlotInteractor2D(PlotDrawable2D* drawable, CWnd* wnd);

    void SetDrawable(PlotDrawable2D* drawable) { m_drawable = drawable; }
    PlotDrawable2D* GetDrawable() const { return m_drawable; }

    // Shows `world`; with pushHistory the world shown before can be returned to by ZoomOut.
    void ZoomIn(const WorldRect& world, bool pushHistory = true);
    // Back to the world before the last zoom, or to the full view when there is none; false when the
    // plot was not zoomed.
    bool ZoomOut();
    void FullView();
    size_t GetHistoryDepth() const { return m_history.size(); }

    // The rubber band (logical rectangle on the plot area) as the world it covers; empty when the
    // band is smaller than a few pixels (a click rather than a drag).
    WorldRect RectToWorld(const CRect& band) const;

    // Sets the cross cursor while the point is over the plot area; true when it did.
    bool SetPickCursor(CPoint point);
    // The plot as a metafile and a bitmap on the clipboard; `band` (logical) limits the bitmap.
    bool CopyToClipboard(const CRect* band = nullptr);
    // Follows the window's new client size.
    void Resize(CDC* dc, int cx, int cy);

    // --- The legend's vertical scroll bar -------------------------------------------------------
    void SetScrollRange(int lines, int page);
    int GetScrollPos() const { return m_scrollPos; }
    int GetScrollMax() const { return m_scrollMax; }
    int GetScrollPage() const { return m_scrollPage; }
    // The scroll bar codes of WM_VSCROLL (SB_LINEUP … SB_BOTTOM).
    enum ScrollCode : unsigned
    {
        LineUp = 0,
        LineDown = 1,
        PageUp = 2,
        PageDown = 3,
        ThumbPosition = 4,
        ThumbTrack = 5,
        Top = 6,
        Bottom = 7
    };
    // Answers the new position.
    int OnVScroll(unsigned code, int thumbPos);

private:
    PlotDrawable2D* m_drawable;
    CWnd* m_wnd;
    std::vector<WorldRect> m_history;
    int m_scrollMax = 0;
    int m_scrollPage = 1;
    int m_scrollPos = 0;
};
