/*
 * Fills the unset values of a view box and maps data points into the drawing area by their share
 * of each axis.
 */
#include "Projection3D.h"

#include <algorithm>
#include <cmath>

ViewBox3D ViewBox3D::Resolved(const ViewBox3D& full) const
{
    ViewBox3D out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out.v[i] = v[i] == kUnset ? full.v[i] : v[i];
    return out;
}

Projection3D::Projection3D(const ViewBox3D& box, const CRect& area) : m_box(box), m_area(area) {}

CPoint Projection3D::At(double x, double y, double z) const
{
    const auto share = [](double value, double from, double to) {
        // An empty or reversed range gives share 0, which avoids a division by zero.
        return to > from ? (value - from) / (to - from) : 0.0;
    };
    const double fx = share(x, m_box.xFrom(), m_box.xTo());
    const double fy = share(y, m_box.yFrom(), m_box.yTo());
    const double fz = std::clamp(share(z, m_box.zFrom(), m_box.zTo()), 0.0, 1.0);
    const double w = m_area.Width(), h = m_area.Height();
    // In a 100 by 100 area at the origin, shares 0.5, 1 and 1 give x = 35 + 30 = 65.
    const double px = m_area.left + fx * w * (1.0 - kDepthShare) + fy * w * kDepthShare;
    const double py = m_area.bottom - fz * h * (1.0 - kDepthShare) - fy * h * kDepthShare;
    return CPoint(int(std::lround(px)), int(std::lround(py)));
}
