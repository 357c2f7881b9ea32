/*
 * Draws an XOR line from a fixed plot position to the tracker's current point, converting the
 * fixed end at each draw so that it follows the plot's scale.
 */
#include "StartEndPeakMarker.h"

#include "DrawDef2D.h"
#include "PlotDrawable2D.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

StartEndPeakMarker::StartEndPeakMarker(PlotInteractor2D* interactor, PlotDrawable2D* drawable, CWnd* wnd,
                                       double time, double response)
    : PlotTrackerView(interactor, drawable, wnd), m_time(time), m_response(response)
{
}

void StartEndPeakMarker::DrawTrackerRect(const CRect&, CDC* dc)
{
    CPen pen(PS_SOLID, 1, XorColour(m_drawable->GetDrawDef()->markerColour));
    // Restoring this state deselects the local pen before it is destroyed.
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_XORPEN);
    dc->SelectObject(&pen);
    dc->MoveTo(m_drawable->MakeMDC(dc).WorldToLogical(m_time, m_response));
    dc->LineTo(GetPoint());
    dc->RestoreDC(saved);
}
