#include "PlotLegendPrint.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>
#include <views/DrawDef2D.h>

namespace {

// Legend lines stand apart by a fifth of their height.
constexpr int kPlotLegendLineSpacingPercent = 120;

} // namespace

CRect PrintLegendLines(CDC* dc, CRect page, const DrawDef2D* def, const std::vector<CString>& lines)
{
    CFont font;
    const int saved = dc->SaveDC();
    if (def != nullptr && def->CreateFont(DrawDef2D::FontLegend, font))
        dc->SelectObject(&font);
    int top = page.top;
    for (const CString& line : lines) {
        dc->TextOut(page.left, top, line);
        top += dc->GetTextExtent(line, line.GetLength()).cy * kPlotLegendLineSpacingPercent / 100;
    }
    dc->RestoreDC(saved);
    page.top = top;
    return page;
}
