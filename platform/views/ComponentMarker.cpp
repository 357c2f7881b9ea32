/*
 * Turns the mouse's x into a time and strokes a line and a window bracket there with an XOR pen.
 * Erasing repeats the same strokes, so windowShown must not change between a drawing and its
 * removal.
 */
#include "ComponentMarker.h"

#include "DrawDef2D.h"
#include "MDC.h"
#include "PlotDrawable2D.h"

#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

ComponentMarker::ComponentMarker(PlotInteractor2D* interactor, PlotDrawable2D* drawable, CWnd* wnd,
                                 double time, double halfWidth, bool window)
    : PlotTrackerView(interactor, drawable, wnd), m_time(time), m_halfWidth(halfWidth), m_window(window)
{
}

void ComponentMarker::DrawWindow(const MDC& mdc, double time, double halfWidth)
{
    CDC* dc = mdc.GetDC();
    const int foot = mdc.GetPlotArea().bottom - kWindowFoot, top = foot - kWindowHeight;
    const int left = mdc.XToLogical(time - halfWidth), right = mdc.XToLogical(time + halfWidth);
    dc->MoveTo(left, top);
    dc->LineTo(left, foot);
    dc->LineTo(right, foot);
    dc->LineTo(right, top);
}

void ComponentMarker::DrawTrackerRect(const CRect&, CDC* dc)
{
    const MDC mdc = m_drawable->MakeMDC(dc);
    const double t = mdc.LogicalToWorldX(GetPoint().x);
    CPen pen(PS_SOLID, 1, XorColour(m_drawable->GetDrawDef()->componentPen));
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_XORPEN);
    dc->SelectObject(&pen);
    dc->MoveTo(GetPoint().x, mdc.GetPlotArea().top);
    // Stops above the bracket: while a window's edge is dragged, the mouse stands on one leg, and
    // a second XOR stroke there would wipe that leg out.
    dc->LineTo(GetPoint().x, mdc.GetPlotArea().bottom - kWindowFoot - kWindowHeight - 1);
    // The distance has no sign, so either edge can be dragged: round 5.0, the mouse at 4.7 or 5.3
    // gives a half width of 0.3.
    if (m_window)
        DrawWindow(mdc, m_time, std::abs(t - m_time));
    else if (windowShown)
        DrawWindow(mdc, t, m_halfWidth);
    // Takes the local pen out of the context before it is destroyed.
    dc->RestoreDC(saved);
}
