#include "GrCurve.h"

#include "DrawDef2D.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

void GrCurve::Init(std::vector<double> x, std::vector<double> y, int style)
{
    Init(std::make_shared<const CurveDecimator>(std::move(x), std::move(y)), style);
}

void GrCurve::Init(std::shared_ptr<const CurveDecimator> points, int style)
{
    m_points = std::move(points);
    m_style = style;
    m_drawn.valid = false;
}

void GrCurve::selectPen(MDC& mdc, const DrawDef2D* def, CPen& pen) const
{
    PlotPen p;
    if (def != nullptr) {
        p = def->Pen(m_highlight ? int(DrawDef2D::PenHighlight) : m_pen);
    }
    pen.CreatePen(p.style, p.width, p.colour);
    mdc.GetDC()->SelectObject(&pen);
}

namespace {
// A run of points on one pixel column draws as the span between its lowest and highest point; the
// polyline enters the span at the end nearer the point before and leaves it at the other, which
// halves what the device has to draw for dense data. Runs of one or two points stay as they are.
void collapseColumns(std::vector<POINT>& points)
{
    const size_t n = points.size();
    size_t kept = 0;
    for (size_t i = 0; i < n;) {
        const LONG x = points[i].x;
        LONG lo = points[i].y, hi = points[i].y;
        size_t j = i + 1;
        for (; j < n && points[j].x == x; ++j) {
            lo = std::min(lo, points[j].y);
            hi = std::max(hi, points[j].y);
        }
        if (j - i <= 2) {
            for (size_t k = i; k < j; ++k) {
                points[kept++] = points[k];
            }
        } else {
            const LONG before = kept > 0 ? points[kept - 1].y : points[i].y;
            const LONG after = j < n ? points[j].y : points[j - 1].y;
            const bool upwards =
                std::abs(before - lo) + std::abs(hi - after) <= std::abs(before - hi) + std::abs(lo - after);
            points[kept++] = POINT{x, upwards ? lo : hi};
            points[kept++] = POINT{x, upwards ? hi : lo};
        }
        i = j;
    }
    points.resize(kept);
}
} // namespace

const std::vector<POINT>& GrCurve::devicePoints(const MDC& mdc)
{
    const WorldRect& w = mdc.GetWorld();
    const CRect& area = mdc.GetPlotArea();
    if (m_drawn.valid && m_drawn.world == w && CRect(m_drawn.area) == area) {
        return m_drawn.points;
    }
    // Columns one pixel wide and centred on the pixels, so that each column's points land on one
    // pixel column: from half a pixel left of the world's left edge to half a pixel right of its right.
    const int pixels = std::max(1, area.Width());
    const double half = 0.5 * w.Width() / pixels;
    thread_local std::vector<uint32_t> indices;
    const CurveDecimator& curve = *m_points;
    curve.Decimate(w.left - half, w.right + half, pixels + 1, indices);
    std::vector<POINT>& points = m_drawn.points;
    points.clear();
    points.reserve(indices.size());
    const double* ys = curve.Y().data();
    for (const uint32_t i : indices) {
        const POINT p{mdc.XToLogical(curve.X(i)), mdc.YToLogical(ys[i])};
        // Several points on one pixel add nothing to a line.
        if (!points.empty() && points.back().x == p.x && points.back().y == p.y) {
            continue;
        }
        points.push_back(p);
    }
    if (m_style == StyleLine) {
        collapseColumns(points);
    }
    m_drawn.area = area;
    m_drawn.world = w;
    m_drawn.valid = true;
    return points;
}

void GrCurve::drawPoints(MDC& mdc)
{
    const std::vector<POINT>& points = devicePoints(mdc);
    const size_t n = points.size();
    CDC* dc = mdc.GetDC();
    if (m_style == StylePoints) {
        for (size_t i = 0; i < n; ++i) {
            dc->Rectangle(points[i].x - 1, points[i].y - 1, points[i].x + 2, points[i].y + 2);
        }
    } else if (n == 1) {
        dc->MoveTo(points[0]);
        dc->LineTo(points[0].x + 1, points[0].y);
    } else if (n > 1) {
        dc->Polyline(points.data(), static_cast<int>(n));
    }
}

void GrCurve::Draw(MDC& mdc, const DrawDef2D* def)
{
    if (!m_visible || Points() == nullptr || m_points->Size() == 0) {
        return;
    }
    CDC* dc = mdc.GetDC();
    const int saved = dc->SaveDC();
    CPen pen;
    selectPen(mdc, def, pen);
    drawPoints(mdc);
    dc->RestoreDC(saved);
}

bool GrCurve::Picked(MDC& mdc, const DrawDef2D* def, PickRegion& region)
{
    if (!m_visible || Points() == nullptr || m_points->Size() == 0) {
        return false;
    }
    if (!m_points->IsMonotonic()) {
        const auto& ys = m_points->Y();
        for (size_t i = 0; i < ys.size(); ++i) {
            if (region.Contains(m_points->X(i), ys[i])) {
                return true;
            }
        }
        return false;
    }
    // The line between the neighbours of the range counts too: take the curve's values at both
    // edges with the points in between.
    double lo = 0.0, hi = 0.0, ya = 0.0, yb = 0.0;
    m_points->YAt(region.xa, ya);
    m_points->YAt(region.xb, yb);
    lo = std::min(ya, yb);
    hi = std::max(ya, yb);
    if (region.xb < m_points->X(0) || region.xa > m_points->X(m_points->Size() - 1)) {
        return false;
    }
    size_t first = 0, last = 0;
    m_points->Range(region.xa, region.xb, first, last);
    if (first < last) {
        size_t lowest = 0, highest = 0;
        m_points->MinMax(first, last, lowest, highest);
        lo = std::min(lo, m_points->Y()[lowest]);
        hi = std::max(hi, m_points->Y()[highest]);
    }
    return hi >= region.ya && lo <= region.yb;
}

bool GrCurve::GetMinMax(const DrawDef2D*, WorldRect& rect) const
{
    if (Points() == nullptr || m_points->Size() == 0) {
        return false;
    }
    const size_t n = m_points->Size();
    size_t lowest = 0, highest = 0;
    m_points->MinMax(0, n, lowest, highest);
    double xLow = m_points->X(0), xHigh = m_points->X(n - 1);
    if (!m_points->IsMonotonic()) {
        for (size_t i = 0; i < n; ++i) {
            xLow = std::min(xLow, m_points->X(i));
            xHigh = std::max(xHigh, m_points->X(i));
        }
    }
    rect.left = std::min(rect.left, xLow);
    rect.right = std::max(rect.right, xHigh);
    rect.bottom = std::min(rect.bottom, m_points->Y()[lowest]);
    rect.top = std::max(rect.top, m_points->Y()[highest]);
    return true;
}
