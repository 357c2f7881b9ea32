/*
 * Stacks one coloured cell per level from the bottom up and writes the bounds to the right of the
 * column. The cells divide the plot area's height directly, so the world rectangle plays no part
 * in drawing.
 */
#include "GrLevelScale.h"

#include "DrawDef2D.h"

#include <algorithm>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>

namespace {

constexpr int kScaleColumnWidth = 40; // logical units
constexpr int kScaleGap = 6;

} // namespace

CString GrLevelScale::BoundText(double value)
{
    CString text;
    text.Format("%.4g", value);
    return text;
}

// Sizes are not checked here: Draw shows nothing unless there is exactly one more bound than
// colours.
void GrLevelScale::SetLevels(std::vector<double> bounds, std::vector<COLORREF> colours)
{
    m_bounds = std::move(bounds);
    m_colours = std::move(colours);
}

bool GrLevelScale::GetMinMax(const DrawDef2D*, WorldRect& rect) const
{
    // Without levels the rectangle stays untouched; otherwise it is overwritten, not widened.
    if (m_colours.empty())
        return false;
    rect.left = rect.bottom = 0.0;
    rect.right = rect.top = 1.0;
    return true;
}

void GrLevelScale::Draw(MDC& mdc, const DrawDef2D* def)
{
    const int count = int(m_colours.size());
    if (!IsVisible() || count == 0 || int(m_bounds.size()) != count + 1 || def == nullptr)
        return;
    CDC* dc = mdc.GetDC();
    const int saved = dc->SaveDC();
    CFont font;
    def->CreateFont(DrawDef2D::FontLegend, font);
    dc->SelectObject(&font);
    const int textHeight = std::max(1, int(dc->GetTextExtent("X").cy));
    const CRect& area = mdc.GetPlotArea();
    // Half a text line above and below, so that the top and bottom bounds can be written.
    const int top = area.top + textHeight / 2 + 1, bottom = area.bottom - textHeight / 2 - 1;
    // At least one unit per cell, however low the plot area is.
    const int height = std::max(bottom - top, count);
    const int width = std::min(kScaleColumnWidth, std::max(area.Width() / 3, 4));
    // Neighbouring cells share an edge, so rounding leaves no gaps: with bottom 200, height 100
    // and 3 levels the edges are 200, 167, 134 and 100.
    const auto yOf = [&](int bound) { return bottom - height * bound / count; };
    for (int i = 0; i < count; ++i)
        dc->FillSolidRect(area.left + kScaleGap, yOf(i + 1), width, yOf(i) - yOf(i + 1), m_colours[std::size_t(i)]);
    // Every bound when the cells are tall enough, else every so many.
    const int cell = std::max(1, height / count);
    // Rounded up so that labels don't overlap: text 14 high on cells of 5 gives 3, a label every
    // 15 units.
    const int every = std::max(1, (textHeight + cell - 1) / cell);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(def->Pen(DrawDef2D::PenAxis).colour);
    for (int b = 0; b <= count; b += every) {
        const int y = yOf(b);
        CRect rect(area.left + kScaleGap + width + kScaleGap, y - textHeight / 2, area.right, y + textHeight);
        dc->DrawText(BoundText(m_bounds[std::size_t(b)]), &rect, DT_SINGLELINE | DT_NOCLIP);
    }
    dc->RestoreDC(saved);
}
