/*
 * Draws the pattern region, finds which part of it a press grabs, and computes its new bounds
 * after a drag or for a zoom. The functions keep no state: callers hold start and width and pass
 * them in.
 */
#include "PatternRegion.h"

#include <cmath>
#include <cstdlib>
#include <framework/ui/drawing/CDC.h>
#include <views/Grob.h>
#include <views/MDC.h>

namespace patternregion {

namespace {
constexpr double kZoomEdgeShare = 0.025;
}

void Draw(MDC& mdc, double start, double referenceStart, double width)
{
    if (start == kNoRegion)
        return;
    CDC* dc = mdc.GetDC();
    const WorldRect& world = mdc.GetWorld();
    const double end = start + width;
    for (double x : {start, end}) {
        dc->MoveTo(mdc.XToLogical(x), mdc.YToLogical(world.top));
        dc->LineTo(mdc.XToLogical(x), mdc.YToLogical(world.bottom));
    }
    const double referenceEnd = referenceStart + width;
    // An end of the bar lying inside the reference region is pulled back to that region's border.
    // For 10 to 14 with a reference of 12 to 16 the bar runs from 10 to 12.
    const double x1 = referenceStart < start && start < referenceEnd ? referenceEnd : start;
    const double x2 = referenceStart < end && end < referenceEnd ? referenceStart : end;
    const int y = mdc.GetPlotArea().top + kBarDrop;
    dc->MoveTo(mdc.XToLogical(x1), y);
    dc->LineTo(mdc.XToLogical(x2), y);
}

Hit HitTest(double start, double width, const PickRegion& pick, int barY)
{
    Hit hit;
    if (start == kNoRegion)
        return hit;
    const double t = pick.worldX;
    // The bar is tested first, so it wins where a border is within reach too.
    if (start < t && t < start + width && std::abs(barY - pick.logicalY) < kBarReach)
        hit.bar = true;
    else if (pick.xa < start && start < pick.xb)
        hit.start = true;
    else if (pick.xa < start + width && start + width < pick.xb)
        hit.end = true;
    return hit;
}

bool DragStart(double& start, double& width, double t)
{
    const double end = start + width;
    // Written as a negation so that a NaN is refused as well.
    if (!(t < end))
        return false;
    start = t;
    width = end - t;
    return true;
}

bool DragEnd(double start, double& width, double t)
{
    if (!(t > start))
        return false;
    width = t - start;
    return true;
}

std::pair<double, double> ZoomRange(double start, double width, double factor)
{
    // Start 5, width 10 and factor 2 give a margin of 10 and an edge of 0.25, hence -5.25 to
    // 25.25.
    const double margin = (factor - 1.0) * width;
    const double edge = kZoomEdgeShare * width;
    return {start - margin - edge, start + width + margin + edge};
}

} // namespace patternregion
