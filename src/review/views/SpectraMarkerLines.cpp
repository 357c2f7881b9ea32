/*
 * Draws a vertical line over the plot area for each spectrum marker whose time lies within the
 * plot's shown world, edges included.
 */
#include "SpectraMarkerLines.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>
#include <review/ReviewDoc.h>
#include <views/DrawDef2D.h>
#include <views/MDC.h>
#include <views/PlotDrawable2D.h>

void DrawSpectraMarkers(CDC* dc, const PlotDrawable2D& plot, const ReviewDoc& doc)
{
    const DrawDef2D* pens = doc.m_pSpecRevDef.get();
    if (dc == nullptr || pens == nullptr || doc.m_spectraMarkers.empty())
        return;
    const MDC mdc(dc, plot.GetPlotArea(), plot.GetWorld());
    const WorldRect& world = mdc.GetWorld();
    for (const auto& marker : doc.m_spectraMarkers) {
        const double at = marker->ShownTime();
        if (at < world.left || at > world.right)
            continue;
        const int index = marker->colourIndex >= 0 ? marker->colourIndex : 0;
        // GDI draws simple dotted pens only at width 1, so just the solid line of an active marker
        // gets width 2.
        CPen pen(marker->active != 0 ? PS_SOLID : PS_DOT, marker->active != 0 ? 2 : 1,
                 pens->Pen(DrawDef2D::PoolPen(index)).colour);
        CPen* old = dc->SelectObject(&pen);
        const int x = mdc.XToLogical(at);
        dc->MoveTo(x, mdc.GetPlotArea().top);
        dc->LineTo(x, mdc.GetPlotArea().bottom);
        // The old pen goes back before the local one is destroyed, as a GDI pen must not be
        // deleted while it is selected.
        dc->SelectObject(old);
    }
}
