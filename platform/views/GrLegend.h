// A text legend in the plot area's top right corner: one line per curve with a stroke of its pen (or a
// swatch of its colour).
// Long legends scroll: the interactor's vertical scroll bar sets the first line shown.
#pragma once

#include "Grob.h"

#include <vector>

class GrLegend : public Grob
{
public:
    struct Line
    {
        CString text;
        int pen = -1; // -1: text only
        // A colour swatch (RGB) in place of the pen's stroke, as a contour legend shows its levels; -1 none.
        long colour = -1;
    };

    std::unique_ptr<Grob> Clone() const override { return std::make_unique<GrLegend>(*this); }
    void Draw(MDC& mdc, const DrawDef2D* def) override;

    void SetDrawDef(const DrawDef2D* def) { m_def = def; }
    void SetLines(std::vector<Line> lines) { m_lines = std::move(lines); }
    const std::vector<Line>& GetLines() const { return m_lines; }
    void SetTextStartLine(int line) { m_start = std::max(0, line); }
    int GetTextStartLine() const { return m_start; }
    // How many lines fit; 0 = as many as the plot area takes.
    void SetNumTextLines(int count) { m_count = std::max(0, count); }
    // Lines that fit into the plot area with the legend font (known after the first Draw).
    int GetVisibleLines() const { return m_visible_lines; }

private:
    const DrawDef2D* m_def = nullptr;
    std::vector<Line> m_lines;
    int m_start = 0;
    int m_count = 0;
    int m_visible_lines = 0;
};
