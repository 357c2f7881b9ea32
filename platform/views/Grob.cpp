/*
 * Turns a click into a world rectangle by converting opposite corners of a square around it, for
 * plot objects to test against.
 */
#include "Grob.h"

#include <algorithm>

PickRegion Grob::CalcPickRegion(const MDC& mdc, CPoint point, int tolerance)
{
    PickRegion r;
    r.point = point;
    r.worldX = mdc.LogicalToWorldX(point.x);
    r.logicalY = point.y;
    const double x1 = mdc.LogicalToWorldX(point.x - tolerance), x2 = mdc.LogicalToWorldX(point.x + tolerance);
    const double y1 = mdc.LogicalToWorldY(point.y - tolerance), y2 = mdc.LogicalToWorldY(point.y + tolerance);
    // World y falls as logical y grows, so y1 is normally the larger; sorting keeps low before
    // high, as Contains needs.
    r.xa = std::min(x1, x2);
    r.xb = std::max(x1, x2);
    r.ya = std::min(y1, y2);
    r.yb = std::max(y1, y2);
    return r;
}
