/*
 * Draws each device point of the curve as a vertical line from a common foot, using the pen and
 * the cached, decimated points of GrCurve.
 */
#include "GrStick.h"

#include "MDC.h"

#include <algorithm>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

void GrStick::Draw(MDC& mdc, const DrawDef2D* def)
{
    if (!m_visible || Points() == nullptr || m_points->Size() == 0)
        return;
    CDC* dc = mdc.GetDC();
    const int saved = dc->SaveDC();
    CPen pen;
    selectPen(mdc, def, pen);
    // The foot of every stick: zero, kept inside the plot area when zero lies outside the y range.
    const CRect& area = mdc.GetPlotArea();
    const int foot = std::clamp(mdc.YToLogical(0.0), int(std::min(area.top, area.bottom)),
                                int(std::max(area.top, area.bottom)));
    // In line style, a pixel column with more than two points arrives as its lowest and highest
    // only, so sticks above and below zero both survive.
    for (const POINT& p : devicePoints(mdc)) {
        dc->MoveTo(p.x, foot);
        dc->LineTo(p.x, p.y);
    }
    dc->RestoreDC(saved);
}

bool GrStick::GetMinMax(const DrawDef2D* def, WorldRect& rect) const
{
    if (!GrCurve::GetMinMax(def, rect))
        return false;
    // Values from 5 to 9 thus give a range from 0 to 9.
    rect.bottom = std::min(rect.bottom, 0.0);
    rect.top = std::max(rect.top, 0.0);
    return true;
}
