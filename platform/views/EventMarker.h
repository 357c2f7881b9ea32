// The rubber line of an integration event being moved: a line across the plot at the mouse's time,
// inverted over the plot so that drawing it again removes it.
#pragma once

#include "PlotTrackerView.h"

class EventMarker : public PlotTrackerView
{
public:
    using PlotTrackerView::PlotTrackerView;

protected:
    void DrawTrackerRect(const CRect& rect, CDC* dc) override;
};
