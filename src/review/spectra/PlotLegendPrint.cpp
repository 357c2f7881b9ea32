/*
 * Prints text lines down from the top of a page, moving `top` on after each one, and returns the
 * rectangle below them. The plain-line function wraps its strings as pen-less lines and goes
 * through the titled one. The information line is built separately from the review's rows, and the
 * caller passes it in as one of the lines.
 */
#include "PlotLegendPrint.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPen.h>
#include <model/data/PeakFieldRow.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>

namespace {

// Legend lines stand apart by a fifth of their height.
constexpr int kPlotLegendLineSpacingPercent = 120;
// A pen's stroke before its line's text, in logical units of the page.
constexpr int kPlotLegendStrokeLength = 30;
constexpr int kPlotLegendStrokeGap = 8;

} // namespace

CRect PrintLegendLines(CDC* dc, CRect page, const DrawDef2D* def, const std::vector<CString>& lines)
{
    std::vector<PlotLegendLine> plain;
    plain.reserve(lines.size());
    for (const CString& line : lines)
        plain.push_back({line, PlotLegendLine::kNoPen});
    return PrintTitleAndLegend(dc, page, def, CString(), plain);
}

CRect PrintTitleAndLegend(CDC* dc, CRect page, const DrawDef2D* def, const CString& title,
                          const std::vector<PlotLegendLine>& lines)
{
    const int saved = dc->SaveDC();
    int top = page.top;
    const auto write = [&](int left, const CString& text) {
        dc->TextOut(left, top, text);
        // The step is in whole units: text 20 units high moves `top` on by 20 * 120 / 100 = 24.
        top += dc->GetTextExtent(text, text.GetLength()).cy * kPlotLegendLineSpacingPercent / 100;
    };
    CFont titleFont;
    if (!title.IsEmpty()) {
        if (def != nullptr && def->CreateFont(DrawDef2D::FontTitle, titleFont))
            dc->SelectObject(&titleFont);
        write(page.left, title);
    }
    CFont legendFont;
    if (def != nullptr && def->CreateFont(DrawDef2D::FontLegend, legendFont))
        dc->SelectObject(&legendFont);
    for (const PlotLegendLine& line : lines) {
        if (line.pen == PlotLegendLine::kNoPen || def == nullptr) {
            // Set again for each plain line, as a pen line before it leaves its own colour in the
            // context.
            dc->SetTextColor(RGB(0, 0, 0));
            write(page.left, line.text);
            continue;
        }
        const PlotPen& pen = def->Pen(line.pen);
        const int height = dc->GetTextExtent(line.text, line.text.GetLength()).cy;
        CPen stroke(pen.style, pen.width, pen.colour);
        CPen* old = dc->SelectObject(&stroke);
        // The stroke runs at half the text height: with `top` 100 and height 20 it lies at 110,
        // and the text starts 30 + 8 = 38 units from the left edge.
        dc->MoveTo(page.left, top + height / 2);
        dc->LineTo(page.left + kPlotLegendStrokeLength, top + height / 2);
        // The old pen goes back before `stroke` is destroyed at the end of the loop body.
        dc->SelectObject(old);
        dc->SetTextColor(pen.colour);
        write(page.left + kPlotLegendStrokeLength + kPlotLegendStrokeGap, line.text);
    }
    // Also deselects both fonts, which are locals and must not be destroyed while selected.
    dc->RestoreDC(saved);
    page.top = top;
    return page;
}

bool SelectedPeakLegendLine(ReviewDoc& doc, const RvData& entry, const DrawDef2D* def, CString& line)
{
    int row = -1;
    if (entry.m_pResult == nullptr || def == nullptr || def->legendFields.empty() ||
        !doc.m_rows2D.FindChrom(entry.m_pChromDB, &row))
        return false;
    PeakFieldRow peak;
    const PeakFieldRow* selected = nullptr;
    if (entry.m_nSelPeak >= 0 && entry.m_nSelPeak < int(entry.m_pResult->peaks.size())) {
        // Only the `Peak` part is copied; the fields that `PeakFieldRow` adds keep their defaults.
        static_cast<Peak&>(peak) = entry.m_pResult->peaks[std::size_t(entry.m_nSelPeak)];
        selected = &peak;
    }
    line = ReviewDoc::BuildChromInfoText(doc.m_rows2D[row], def, entry.m_pResult, selected);
    return true;
}
