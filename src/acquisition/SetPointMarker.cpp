#include "SetPointMarker.h"

#include "MGaugeControl.h"

#include <algorithm>

SetPointMarker::SetPointMarker(MGaugeControl& gauge, int bar, CPoint start)
    : m_gauge(gauge), m_bar(bar), m_start(start)
{
}

void SetPointMarker::TrackTo(CPoint point)
{
    // Inversion is allowed: the band's bottom is wherever the pointer is, above the click or below it.
    CRect band(m_start.x, m_start.y, point.x, point.y);
    AdjustRect(band);
    DrawTrackerRect(band);
}

void SetPointMarker::AdjustRect(CRect& rect) const
{
    const CRect& scale = m_gauge.Rects(m_bar).scale;
    rect.bottom = std::clamp(static_cast<int>(rect.bottom), static_cast<int>(scale.top),
                             static_cast<int>(scale.bottom));
}

void SetPointMarker::DrawTrackerRect(const CRect& rect)
{
    m_gauge.DragMarkerTo(m_bar, rect);
}
