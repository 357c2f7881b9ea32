// The rubber lines of a component being moved or its window being widened: a line at the mouse's time and
// the window as a bracket, at the mouse's time for a move or round the component's time for a window,
// inverted over the plot so that drawing them again removes them.
#pragma once

#include "PlotTrackerView.h"

class MDC;

class ComponentMarker : public PlotTrackerView
{
public:
    // `time`, `halfWidth`: the component's expected time and window; `window`: the window's edge is
    // dragged rather than the component.
    ComponentMarker(PlotInteractor2D* interactor, PlotDrawable2D* drawable, CWnd* wnd, double time,
                    double halfWidth, bool window);

    // Without its window: the line alone follows the mouse (a peak named for the component by dragging).
    bool windowShown = true;

    // The window of a component at `time` as the plots draw it: a leg at each edge rising from just above
    // the plot's bottom, joined at their foot, with the pen selected in the context.
    static void DrawWindow(const MDC& mdc, double time, double halfWidth);
    // How high the window's legs rise and how far above the bottom they stand, in logical units.
    static constexpr int kWindowHeight = 24, kWindowFoot = 2;

protected:
    void DrawTrackerRect(const CRect& rect, CDC* dc) override;

private:
    double m_time;
    double m_halfWidth;
    bool m_window;
};
