// The rubber line of a baseline being drawn or one of its ends being moved: from the end that stays to
// the mouse, inverted over the plot so that drawing it again removes it.
#pragma once

#include "PlotTrackerView.h"

class StartEndPeakMarker : public PlotTrackerView
{
public:
    // `time`, `response`: the end that stays, in plot coordinates.
    StartEndPeakMarker(PlotInteractor2D* interactor, PlotDrawable2D* drawable, CWnd* wnd, double time,
                       double response);

protected:
    void DrawTrackerRect(const CRect& rect, CDC* dc) override;

private:
    double m_time;
    double m_response;
};
