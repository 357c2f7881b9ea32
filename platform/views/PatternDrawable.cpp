/*
 * Draws a chromatogram as a curve graphic and lays named vertical marks over it. SetSweep replaces
 * curve and marks together, DrawViewport paints the marks after the base class has drawn, and
 * MarkIn finds a mark by time. The marks are no graphics of their own, so they play no part in the
 * default world taken from the graphics.
 */
#include "PatternDrawable.h"

#include "DrawDef2D.h"
#include "GrCurve.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

namespace {
constexpr int kChromPen = 5;
constexpr int kMarkLabelGap = 2;
} // namespace

void PatternDrawable::SetSweep(std::shared_ptr<const CurveDecimator> chrom, std::vector<Mark> marks)
{
    DeleteAllGrobs();
    m_marks.clear();
    if (chrom) {
        auto curve = std::make_unique<GrCurve>();
        curve->Init(std::move(chrom));
        curve->SetPen(kChromPen);
        AddGrob(std::move(curve), true);
        // Marks are taken only along with a chromatogram, so none are drawn over an empty plot.
        m_marks = std::move(marks);
    }
    RecalcDefaultWorld();
    SetWorld(GetDefaultWorld());
    SetRedraw();
}

int PatternDrawable::MarkIn(double x0, double x1) const
{
    // Both ends count, and the order of the list decides: marks at 2.0 and 3.0 asked for [2.0,
    // 3.0] give index 0.
    for (std::size_t i = 0; i < m_marks.size(); ++i)
        if (x0 <= m_marks[i].time && m_marks[i].time <= x1)
            return int(i);
    return -1;
}

void PatternDrawable::AnnotatePickedTime(MDC& mdc, double time, const PlotPen& pen)
{
    CDC* dc = mdc.GetDC();
    CPen line(PS_DOT, pen.width, pen.colour);
    CPen* old = dc->SelectObject(&line);
    const WorldRect& world = mdc.GetWorld();
    const int x = mdc.XToLogical(time);
    dc->MoveTo(x, mdc.YToLogical(world.top));
    dc->LineTo(x, mdc.YToLogical(world.bottom));
    CString text;
    text.Format("%.3f", time);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(pen.colour);
    dc->TextOut(x + kMarkLabelGap, mdc.GetPlotArea().top + kMarkLabelGap, text);
    // The old pen goes back before the local one is destroyed on return, since a pen must not be
    // deleted while selected.
    dc->SelectObject(old);
}

void PatternDrawable::DrawViewport(MDC& mdc)
{
    PlotDrawable2D::DrawViewport(mdc);
    if (m_marks.empty())
        return;
    const DrawDef2D* def = GetDrawDef();
    const COLORREF colour = def != nullptr ? def->markerColour : RGB(0, 0, 255);
    CDC* dc = mdc.GetDC();
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(colour);
    const WorldRect& world = mdc.GetWorld();
    const int bottom = mdc.YToLogical(world.bottom);
    const int top = mdc.YToLogical(world.top);
    for (const Mark& mark : m_marks) {
        const int x = mdc.XToLogical(mark.time);
        dc->MoveTo(x, bottom);
        dc->LineTo(x, top);
        dc->TextOut(x + kMarkLabelGap, top + kMarkLabelGap, mark.name);
    }
    dc->SelectObject(old);
}
