/*
 * Turns the mouse's x into a time and inverts a line at that time, from the copied peak's baseline
 * to the curve's value there.
 */
#include "DropPeakMarker.h"

#include "DrawDef2D.h"
#include "PlotDrawable2D.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

DropPeakMarker::DropPeakMarker(PlotInteractor2D* interactor, PlotDrawable2D* drawable, CWnd* wnd,
                               const GrChrom& chrom, const GrPeak& peak)
    : PlotTrackerView(interactor, drawable, wnd), m_chrom(chrom), m_peak(peak)
{
}

void DropPeakMarker::DrawTrackerRect(const CRect&, CDC* dc)
{
    const MDC mdc = m_drawable->MakeMDC(dc);
    const double t = mdc.LogicalToWorldX(GetPoint().x);
    double y = 0.0;
    // Where the curve has no value at this time nothing is drawn.
    if (!m_chrom.Y(t, y))
        return;
    CPen pen(PS_SOLID, 1, XorColour(m_drawable->GetDrawDef()->markerColour));
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_XORPEN);
    dc->SelectObject(&pen);
    dc->MoveTo(mdc.WorldToLogical(t, m_peak.BaselineAt(t)));
    dc->LineTo(mdc.WorldToLogical(t, y));
    // This takes the local pen out of the device before its destructor runs.
    dc->RestoreDC(saved);
}
