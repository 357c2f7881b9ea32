// The rubber band a gauge follows while the user drags one of its markers: from the click to the
// pointer, its bottom kept on the dragged bar's scale. It draws no band of its own; each step moves the
// marker instead, so the user sees the marker and the entry field follow the pointer.
#pragma once

#include <framework/ui/drawing/Geometry.h>

class MGaugeControl;

class SetPointMarker
{
public:
    SetPointMarker(MGaugeControl& gauge, int bar, CPoint start);

    int bar() const { return m_bar; }
    // The pointer moved to `point` (client coordinates of the gauge).
    void TrackTo(CPoint point);

    // Keeps the band's bottom between the top and the bottom of the bar's scale.
    void AdjustRect(CRect& rect) const;
    // Moves the gauge's selected marker to the band's bottom.
    void DrawTrackerRect(const CRect& rect);

private:
    MGaugeControl& m_gauge;
    int m_bar;
    CPoint m_start;
};
