/*
 * Plots standards on log-log axes and keeps a table from drawn point to list index, since skipped
 * standards make the two differ.
 */
#include "GrVLCalCurve.h"

#include <cmath>

void GrVLCalCurve::SetStandards(const std::vector<Standard>& standards)
{
    // Read before the table is cleared, as the lookup goes through it; it is set again once the
    // new points and table stand.
    const int selected = GetSelectedStandard();
    std::vector<Point> points;
    m_standardOfPoint.clear();
    for (std::size_t i = 0; i < standards.size(); ++i) {
        const Standard& s = standards[i];
        // The negated tests also skip NaN.
        if (!(s.molarMass > 0.0) || !(s.viscosity > 0.0))
            continue;
        points.push_back({std::log10(s.molarMass), std::log10(s.viscosity), s.included});
        m_standardOfPoint.push_back(int(i));
    }
    SetPoints(std::move(points));
    SetSelectedStandard(selected);
}

int GrVLCalCurve::StandardOfPoint(int point) const
{
    return point >= 0 && point < int(m_standardOfPoint.size()) ? m_standardOfPoint[std::size_t(point)] : -1;
}

int GrVLCalCurve::PointOfStandard(int standard) const
{
    for (std::size_t i = 0; i < m_standardOfPoint.size(); ++i)
        if (m_standardOfPoint[i] == standard)
            return int(i);
    return -1;
}
