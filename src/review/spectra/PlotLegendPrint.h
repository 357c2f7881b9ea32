// The title and legend lines a spectral plot prints at the top of its page, in the plot's fonts.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/drawing/Geometry.h>
#include <vector>

class CDC;
class DrawDef2D;
class ReviewDoc;
class RvData;

// A legend line drawn in one of the definition's pens (its pen number; kNoPen: plain text).
struct PlotLegendLine
{
    static constexpr int kNoPen = -1;
    CString text;
    int pen = kNoPen;
};

// Writes the lines from the page's top down and answers the part of the page left for the plot.
CRect PrintLegendLines(CDC* dc, CRect page, const DrawDef2D* def, const std::vector<CString>& lines);
// The title (none when empty) in the title font, then the legend lines: a line with a pen shows a stroke
// of that pen before its text, written in the pen's colour. Answers the part of the page left below.
CRect PrintTitleAndLegend(CDC* dc, CRect page, const DrawDef2D* def, const CString& title,
                          const std::vector<PlotLegendLine>& lines);

// The chromatogram's information line of the entry's result and selected peak (none when the peak index
// lies outside the result), as the definition's legend fields ask; false when they ask for none, or the
// entry has no result or its chromatogram is not among the review's rows.
bool SelectedPeakLegendLine(ReviewDoc& doc, const RvData& entry, const DrawDef2D* def, CString& line);
