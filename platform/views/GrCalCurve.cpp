/*
 * Keeps the standards' points and a sampled fit line in world coordinates and converts them to
 * device pixels for drawing and for measuring picks. The setters keep the selected index in range
 * and the line's two columns equally long, and Draw and GetMinMax index them without further
 * checks. Picked leaves its answer in m_picked, which stays until the next pick or the next
 * SetPoints.
 */
#include "GrCalCurve.h"

#include "DrawDef2D.h"

#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kMarkerHalf = 3;
constexpr int kRingHalf = 7;
constexpr double kMarginShare = 0.04;
} // namespace

void GrCalCurve::SetPoints(std::vector<Point> points)
{
    m_points = std::move(points);
    // The selection is kept by index, so it survives a replacement of the points while that index
    // still exists. The picked point is always forgotten.
    if (m_selected >= int(m_points.size()))
        m_selected = -1;
    m_picked = -1;
}

void GrCalCurve::SetLine(std::vector<double> x, std::vector<double> y)
{
    // Draw and GetMinMax walk both columns with the length of x, so surplus values in either are
    // cut off.
    const std::size_t n = std::min(x.size(), y.size());
    x.resize(n);
    y.resize(n);
    m_lineX = std::move(x);
    m_lineY = std::move(y);
}

void GrCalCurve::SetSelectedPoint(int index)
{
    m_selected = index >= 0 && index < int(m_points.size()) ? index : -1;
}

void GrCalCurve::Draw(MDC& mdc, const DrawDef2D* def)
{
    if (!m_visible)
        return;
    CDC* dc = mdc.GetDC();
    const int saved = dc->SaveDC();
    // Without a definition the PlotPen defaults apply: solid, black, one pixel wide.
    PlotPen p;
    if (def != nullptr)
        p = def->Pen(m_highlight ? int(DrawDef2D::PenHighlight) : m_pen);
    CPen pen;
    pen.CreatePen(p.style, p.width, p.colour);
    dc->SelectObject(&pen);
    for (std::size_t i = 0; i < m_lineX.size(); ++i) {
        const CPoint at = mdc.WorldToLogical(m_lineX[i], m_lineY[i]);
        if (i == 0)
            dc->MoveTo(at);
        else
            dc->LineTo(at);
    }
    CBrush filled(p.colour);
    CBrush hollow(RGB(255, 255, 255));
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const Point& point = m_points[i];
        const CPoint at = mdc.WorldToLogical(point.x, point.y);
        dc->SelectObject(point.included ? &filled : &hollow);
        // Rectangle leaves out its right and bottom edges, hence the extra 1: the square runs from
        // x - 3 to x + 3, seven pixels with the point in the middle.
        dc->Rectangle(at.x - kMarkerHalf, at.y - kMarkerHalf, at.x + kMarkerHalf + 1, at.y + kMarkerHalf + 1);
        if (!point.included) {
            // The cross reaches two pixels beyond the square. LineTo does not draw its end pixel,
            // so a stroke that starts at -5 is given +6 as its end.
            dc->MoveTo(at.x - kMarkerHalf - 2, at.y - kMarkerHalf - 2);
            dc->LineTo(at.x + kMarkerHalf + 3, at.y + kMarkerHalf + 3);
            dc->MoveTo(at.x - kMarkerHalf - 2, at.y + kMarkerHalf + 2);
            dc->LineTo(at.x + kMarkerHalf + 3, at.y - kMarkerHalf - 3);
        }
    }
    if (m_selected >= 0) {
        CPen ring;
        ring.CreatePen(PS_SOLID, 2, def != nullptr ? def->Pen(int(DrawDef2D::PenHighlight)).colour : p.colour);
        dc->SelectObject(&ring);
        // An empty brush keeps the ring from painting over the marker inside it.
        dc->SelectStockObject(NULL_BRUSH);
        const CPoint at = mdc.WorldToLogical(m_points[std::size_t(m_selected)].x, m_points[std::size_t(m_selected)].y);
        dc->Rectangle(at.x - kRingHalf, at.y - kRingHalf, at.x + kRingHalf + 1, at.y + kRingHalf + 1);
    }
    dc->RestoreDC(saved);
}

bool GrCalCurve::Picked(MDC& mdc, const DrawDef2D*, PickRegion& region)
{
    // Cleared before the visibility test, so that a hidden curve does not keep an earlier answer.
    m_picked = -1;
    if (!m_visible)
        return false;
    // Of several points under the pointer the nearest on screen wins.
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (!region.Contains(m_points[i].x, m_points[i].y))
            continue;
        const CPoint at = mdc.WorldToLogical(m_points[i].x, m_points[i].y);
        // The region decides in world coordinates what is touched, but nearness is measured in
        // pixels because the two axes have different scales. On a tie the lower index wins.
        const double distance = std::hypot(double(at.x - region.point.x), double(at.y - region.point.y));
        if (distance < best) {
            best = distance;
            m_picked = int(i);
        }
    }
    return m_picked >= 0;
}

bool GrCalCurve::GetMinMax(const DrawDef2D*, WorldRect& rect) const
{
    if (m_points.empty() && m_lineX.empty())
        return false;
    // The limits start reversed, so the first value passed to widen replaces all four.
    WorldRect own{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                  std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
    auto widen = [&own](double x, double y) {
        own.left = std::min(own.left, x);
        own.right = std::max(own.right, x);
        own.bottom = std::min(own.bottom, y);
        own.top = std::max(own.top, y);
    };
    for (const Point& point : m_points)
        widen(point.x, point.y);
    for (std::size_t i = 0; i < m_lineX.size(); ++i)
        widen(m_lineX[i], m_lineY[i]);
    // Room around the outermost points, so that their markers are drawn whole.
    const double dx = (own.right - own.left) * kMarginShare;
    // Points from 5 to 15 get a margin of 10 * 0.04 = 0.4, so the range becomes 4.6 to 15.4.
    const double dy = (own.top - own.bottom) * kMarginShare;
    // The caller's rectangle is only ever widened, so what it already covers stays in view.
    rect.left = std::min(rect.left, own.left - dx);
    rect.right = std::max(rect.right, own.right + dx);
    rect.bottom = std::min(rect.bottom, own.bottom - dy);
    rect.top = std::max(rect.top, own.top + dy);
    return true;
}
