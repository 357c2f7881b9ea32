// The rubber line of a drop line being moved: at the mouse's time, from the peak's baseline up to the
// curve, inverted over the plot so that drawing it again removes it.
#pragma once

#include "GrChrom.h"
#include "PlotTrackerView.h"

class DropPeakMarker : public PlotTrackerView
{
public:
    // The curve must outlive the marker; the peak is copied.
    DropPeakMarker(PlotInteractor2D* interactor, PlotDrawable2D* drawable, CWnd* wnd, const GrChrom& chrom,
                   const GrPeak& peak);

protected:
    void DrawTrackerRect(const CRect& rect, CDC* dc) override;

private:
    const GrChrom& m_chrom;
    GrPeak m_peak;
};
