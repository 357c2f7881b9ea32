/*
 * Draws a 3D graphic with its frame, heading and axis numbers, and keeps the result as a picture
 * for repeated paints. DrawSavedBitmap copies that picture out, first running Draw through
 * SaveBitmap when the picture is marked stale or does not fit the pixel ratio. Draw resolves the
 * shown box and hands one projection to the frame, the graphic and the ticks, so the three line
 * up. The setters do not mark the picture, so a change of box, bounds or titles needs SetRedraw to
 * show there.
 */
#include "PlotDrawable3D.h"

#include "Def3D.h"
#include "Grob3D.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPen.h>

namespace {

// Room around the box for the titles and the axes' numbers (logical units).
constexpr int kMarginSide = 70;
constexpr int kMarginTop = 50;
constexpr int kMarginBottom = 45;
constexpr int kTicks3D = 5;

// A round step that divides `span` into about `count` parts.
double tickStep3D(double span, int count)
{
    const double raw = span / count;
    // The negated test also catches NaN. A step of 0 tells drawTicks to leave the numbers out.
    if (!(raw > 0.0) || !std::isfinite(raw))
        return 0.0;
    // Splits the raw step into a power of ten and a factor from 1 to 10, then rounds the factor to
    // 1, 2, 5 or 10. A span of 47 in 5 parts gives 9.4, factor 9.4, step 10; a span of 12 gives
    // 2.4 and step 2.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double r = raw / magnitude;
    return (r < 1.5 ? 1.0 : r < 3.0 ? 2.0 : r < 7.0 ? 5.0 : 10.0) * magnitude;
}

CString tickNumber3D(double value)
{
    CString text;
    // Stepping can leave a tiny remainder or a negative zero where 0 is meant; both print as "0".
    text.Format("%g", std::abs(value) < 1e-12 ? 0.0 : value);
    return text;
}

} // namespace

PlotDrawable3D::PlotDrawable3D() = default;
PlotDrawable3D::~PlotDrawable3D() = default;

ViewBox3D PlotDrawable3D::FullExtent() const
{
    ViewBox3D full;
    // The data decides whether there is an extent at all: without it the definition's limits are
    // not used either.
    if (m_grob == nullptr || !m_grob->GetExtent(full))
        return ViewBox3D();
    if (m_def != nullptr) {
        // The order must match that of ViewBox3D::v, because the loop copies by index.
        const double limits[6] = {m_def->xMin, m_def->yMin, m_def->xMax, m_def->yMax, m_def->zMin, m_def->zMax};
        for (std::size_t i = 0; i < 6; ++i)
            if (limits[i] != ViewBox3D::kUnset)
                full.v[i] = limits[i];
    }
    return full;
}

CRect PlotDrawable3D::PlotArea() const
{
    CRect area(m_bounding.left + kMarginSide, m_bounding.top + kMarginTop, m_bounding.right - kMarginSide,
               m_bounding.bottom - kMarginBottom);
    // Bounds narrower than 150 or lower than 105 units leave less than 10 after the margins, so
    // the whole rectangle is used instead.
    if (area.Width() < 10 || area.Height() < 10)
        area = m_bounding;
    return area;
}

void PlotDrawable3D::Draw(CDC* dc)
{
    // Restoring this state at the end takes titleFont out of the context before the font is
    // destroyed.
    const int saved = dc->SaveDC();
    const COLORREF background = m_def != nullptr ? m_def->background : RGB(255, 255, 255);
    dc->FillSolidRect(&m_bounding, background);
    dc->SetBkMode(TRANSPARENT);
    CFont titleFont;
    if (m_def != nullptr && m_def->CreateFont(DrawDef2D::FontTitle, titleFont))
        dc->SelectObject(&titleFont);
    const CString heading = label.IsEmpty() ? title : title + "  " + label;
    CRect top(m_bounding.left, m_bounding.top + 4, m_bounding.right, m_bounding.top + kMarginTop);
    dc->DrawText(heading, &top, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    const ViewBox3D box = ShownBox();
    // A box without a positive size along each axis cannot be projected, so only the background
    // and the heading appear.
    if (m_grob != nullptr && box.xTo() > box.xFrom() && box.yTo() > box.yFrom() && box.zTo() > box.zFrom()) {
        const Projection3D projection(box, PlotArea());
        drawFrame(dc, projection);
        // The inner state confines the clipping, and whatever the graphic selects, to the graphic;
        // the ticks are drawn without them.
        const int inner = dc->SaveDC();
        dc->IntersectClipRect(&m_bounding);
        m_grob->Draw(dc, projection, m_def);
        dc->RestoreDC(inner);
        drawTicks(dc, projection);
    }
    dc->RestoreDC(saved);
}

void PlotDrawable3D::drawFrame(CDC* dc, const Projection3D& p) const
{
    const ViewBox3D& b = p.Box();
    const COLORREF ink = m_def != nullptr ? m_def->Pen(DrawDef2D::PenAxis).colour : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 1, ink);
    CPen* old = dc->SelectObject(&pen);
    // The ground and the two walls behind the data.
    const CPoint ground[] = {p.At(b.xFrom(), b.yFrom(), b.zFrom()), p.At(b.xTo(), b.yFrom(), b.zFrom()),
                             p.At(b.xTo(), b.yTo(), b.zFrom()), p.At(b.xFrom(), b.yTo(), b.zFrom()),
                             p.At(b.xFrom(), b.yFrom(), b.zFrom())};
    dc->Polyline(ground, 5);
    // The upright edge at xFrom, yFrom, beside which drawTicks sets the z numbers.
    const CPoint wall[] = {p.At(b.xFrom(), b.yFrom(), b.zTo()), p.At(b.xFrom(), b.yFrom(), b.zFrom())};
    dc->Polyline(wall, 2);
    const CPoint back[] = {p.At(b.xFrom(), b.yTo(), b.zFrom()), p.At(b.xFrom(), b.yTo(), b.zTo()),
                           p.At(b.xTo(), b.yTo(), b.zTo()), p.At(b.xTo(), b.yTo(), b.zFrom())};
    dc->Polyline(back, 4);
    // The pen is local, so it has to leave the context before it goes out of scope.
    dc->SelectObject(old);
}

void PlotDrawable3D::drawTicks(CDC* dc, const Projection3D& p) const
{
    const ViewBox3D& b = p.Box();
    CFont font;
    if (m_def != nullptr && m_def->CreateFont(DrawDef2D::FontAxis, font))
        dc->SelectObject(&font);
    dc->SetTextColor(m_def != nullptr ? m_def->Pen(DrawDef2D::PenAxis).colour : RGB(0, 0, 0));
    const int h = std::max(1, int(dc->GetTextExtent("X").cy));
    // Each axis: its numbers beside the box's edge and its title at the end.
    const auto axis = [&](double from, double to, auto at, int dx, int dy, UINT align, const CString& name) {
        const double step = tickStep3D(to - from, kTicks3D);
        if (step > 0.0)
            for (double v = std::ceil(from / step) * step; v <= to + step * 1e-6; v += step) {
                const CPoint pt = at(v);
                CRect r(pt.x + dx - 60, pt.y + dy, pt.x + dx + 60, pt.y + dy + h);
                // Numbers at the side are centred on the tick's height and end or begin dx away
                // from it; dy moves only the centred ones.
                if (align == DT_RIGHT)
                    r = CRect(pt.x + dx - 120, pt.y - h / 2, pt.x + dx, pt.y + h / 2 + 1);
                else if (align == DT_LEFT)
                    r = CRect(pt.x + dx, pt.y - h / 2, pt.x + dx + 120, pt.y + h / 2 + 1);
                dc->DrawText(tickNumber3D(v), &r, align | DT_SINGLELINE | DT_NOCLIP);
            }
        const CPoint end = at(to);
        // Below the row of numbers for the x axis, two text heights above the end point for the
        // other two.
        CRect r(end.x + dx - 60, end.y + dy + (align == DT_CENTER ? h : -2 * h), end.x + dx + 60, end.y + dy + 2 * h);
        dc->DrawText(name, &r, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    };
    axis(b.xFrom(), b.xTo(), [&](double v) { return p.At(v, b.yFrom(), b.zFrom()); }, 0, 3, DT_CENTER, xAxisTitle);
    axis(b.yFrom(), b.yTo(), [&](double v) { return p.At(b.xTo(), v, b.zFrom()); }, 6, 0, DT_LEFT, yAxisTitle);
    axis(b.zFrom(), b.zTo(), [&](double v) { return p.At(b.xFrom(), b.yFrom(), v); }, -4, 0, DT_RIGHT, zAxisTitle);
}

void PlotDrawable3D::SaveBitmap(double ratio)
{
    m_picture.Save(m_bounding, ratio, [this](CDC* dc) { Draw(dc); });
    m_redraw = false;
}

void PlotDrawable3D::DrawSavedBitmap(CDC* dc)
{
    const double ratio = dc->GetDevicePixelRatio();
    // A freed picture never fits, so it is drawn anew here even when it was not marked.
    if (m_redraw || !m_picture.Fits(ratio))
        SaveBitmap(ratio);
    m_picture.Show(dc, m_bounding);
}

void PlotDrawable3D::FreeBitmap()
{
    m_picture.Free();
}
