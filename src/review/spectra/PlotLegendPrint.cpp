#include "PlotLegendPrint.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>
#include <model/data/PeakFieldRow.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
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

bool SelectedPeakLegendLine(ReviewDoc& doc, const RvData& entry, const DrawDef2D* def, CString& line)
{
    int row = -1;
    if (entry.m_pResult == nullptr || def == nullptr || def->legendFields.empty() ||
        !doc.m_rows2D.FindChrom(entry.m_pChromDB, &row))
        return false;
    PeakFieldRow peak;
    const PeakFieldRow* selected = nullptr;
    if (entry.m_nSelPeak >= 0 && entry.m_nSelPeak < int(entry.m_pResult->peaks.size())) {
        static_cast<Peak&>(peak) = entry.m_pResult->peaks[std::size_t(entry.m_nSelPeak)];
        selected = &peak;
    }
    line = ReviewDoc::BuildChromInfoText(doc.m_rows2D[row], def, entry.m_pResult, selected);
    return true;
}
