/*
 * Draws the legend's lines from the scroll position downwards, in a block set against the plot
 * area's right edge. Each draw also stores how many lines fit, which GetVisibleLines then reports.
 */
#include "GrLegend.h"

#include "DrawDef2D.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPen.h>

void GrLegend::Draw(MDC& mdc, const DrawDef2D* def)
{
    // A definition set on the legend itself takes precedence over the one passed in.
    const DrawDef2D* d = m_def != nullptr ? m_def : def;
    if (!m_visible || m_lines.empty() || d == nullptr) {
        return;
    }
    CDC* dc = mdc.GetDC();
    const int saved = dc->SaveDC();
    CFont font;
    d->CreateFont(DrawDef2D::FontLegend, font);
    dc->SelectObject(&font);
    const CRect& area = mdc.GetPlotArea();
    const int lineHeight = std::max(1, static_cast<int>(dc->GetTextExtent("Xg").cy));
    int width = 0;
    // All lines are measured, not just those shown, so the block keeps its place while it scrolls.
    for (const Line& l : m_lines) {
        width = std::max(width, static_cast<int>(dc->GetTextExtent(l.text).cx));
    }
    const int stroke = 2 * lineHeight;
    width += stroke + 8;
    // With a height of 100 and lines of 14, 92 / 14 gives 6 lines; a tiny area still gives 1.
    m_visible_lines = std::max(1, (area.Height() - 8) / lineHeight);
    if (m_count > 0) {
        m_visible_lines = std::min(m_visible_lines, m_count);
    }
    // A start beyond the last line leaves the loop nothing to draw.
    const int last = std::min(static_cast<int>(m_lines.size()), m_start + m_visible_lines);
    const int left = std::max(area.left, area.right - width - 4);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    for (int i = m_start, y = area.top + 4; i < last; ++i, y += lineHeight) {
        const Line& l = m_lines[i];
        if (l.colour >= 0) {
            CRect swatch(left, y + 2, left + stroke - 4, y + lineHeight - 2);
            dc->FillSolidRect(&swatch, static_cast<COLORREF>(l.colour));
        } else if (l.pen >= 0) {
            const PlotPen& p = d->Pen(l.pen);
            CPen pen(p.style, std::max(p.width, 2), p.colour);
            dc->SelectObject(&pen);
            dc->MoveTo(left, y + lineHeight / 2);
            dc->LineTo(left + stroke - 4, y + lineHeight / 2);
            // The local pen must be deselected before it is destroyed at the end of this block.
            dc->SelectStockObject(BLACK_PEN);
        }
        CRect rect(left + stroke, y, area.right, y + lineHeight);
        dc->DrawText(l.text, &rect, DT_SINGLELINE | DT_NOCLIP);
    }
    dc->RestoreDC(saved);
}
