/*
 * Draws the grid's traces as a surface with hidden lines. Traces run from back to front, each as a
 * filled shape that covers what lies behind it, with its line drawn on top.
 */
#include "Wireframe.h"

#include "Contour.h"
#include "Def3D.h"

#include <algorithm>
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

namespace {

constexpr int kLevelsOfFill = 16;

} // namespace

void Wireframe::Draw(CDC* dc, const Projection3D& projection, const Def3D* def)
{
    if (dc == nullptr || m_grid.IsEmpty())
        return;
    findRange();
    const ViewBox3D& box = projection.Box();
    const COLORREF background = def != nullptr ? def->background : RGB(255, 255, 255);
    const COLORREF ink = def != nullptr ? def->Pen(DrawDef2D::PoolPen(0)).colour : RGB(0, 0, 128);
    const int columns = std::max(1, projection.Area().Width());
    CPen pen(PS_SOLID, 1, m_filled ? RGB(64, 64, 64) : ink);
    CPen* oldPen = dc->SelectObject(&pen);
    std::vector<POINT> points;
    for (const std::size_t channel : channelsBackToFront(projection, kMostTraces)) {
        const double depth = m_grid.yStart + double(channel) * m_grid.yStep;
        const std::vector<TracePoint> line = trace(channel, projection, columns);
        if (line.empty())
            continue;
        points.clear();
        // The first and last points lie on the box floor and close the shape under the trace.
        points.push_back(projection.At(line.front().x, depth, box.zFrom()));
        double top = box.zFrom();
        for (const TracePoint& p : line) {
            points.push_back(projection.At(p.x, depth, p.value));
            top = std::max(top, p.value);
        }
        points.push_back(projection.At(line.back().x, depth, box.zFrom()));
        const double share = box.zTo() > box.zFrom() ? (top - box.zFrom()) / (box.zTo() - box.zFrom()) : 0.0;
        // A peak at half the height gives 8; one at the very top gives 16, which the clamp brings
        // to 15.
        const int level = std::clamp(int(share * kLevelsOfFill), 0, kLevelsOfFill - 1);
        CBrush ground(m_filled ? Contour::LevelColour(level, kLevelsOfFill) : background);
        CBrush* oldBrush = dc->SelectObject(&ground);
        // Without a pen the polygon leaves no outline along its sides and floor.
        dc->SelectStockObject(NULL_PEN);
        dc->Polygon(points.data(), int(points.size()));
        dc->SelectObject(&pen);
        // Leaves out the two floor points: a trace of 3 points makes 5, of which the middle 3 are
        // drawn.
        dc->Polyline(points.data() + 1, int(points.size()) - 2);
        // Deselects the brush before it is destroyed at the end of this pass.
        dc->SelectObject(oldBrush);
    }
    dc->SelectObject(oldPen);
}
