/*
 * Inverts a vertical line at the mouse's device x, from the top to the bottom of the plot area, so
 * no world coordinates are needed.
 */
#include "EventMarker.h"

#include "DrawDef2D.h"
#include "PlotDrawable2D.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

void EventMarker::DrawTrackerRect(const CRect&, CDC* dc)
{
    const CRect& area = m_drawable->GetPlotArea();
    CPen pen(PS_SOLID, 1, XorColour(m_drawable->GetDrawDef()->eventPen));
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_XORPEN);
    dc->SelectObject(&pen);
    dc->MoveTo(GetPoint().x, area.top);
    dc->LineTo(GetPoint().x, area.bottom);
    dc->RestoreDC(saved);
}
