// The levels of a contour plot drawn as a small plot: a column of colour cells, the lowest level at the
// bottom, each bound written beside the column. The cells are even in height because the levels are even
// steps of the intensity (of its logarithm for MS data), so the column reads like the contour's scale.
#pragma once

#include "Grob.h"

#include <vector>

class GrLevelScale : public Grob
{
public:
    std::unique_ptr<Grob> Clone() const override { return std::make_unique<GrLevelScale>(*this); }
    void Draw(MDC& mdc, const DrawDef2D* def) override;
    // The column fills the plot whatever its world: a unit square.
    bool GetMinMax(const DrawDef2D* def, WorldRect& rect) const override;

    // `bounds`: the lower bound of each level, then the upper bound of the highest; `colours`: one a level.
    void SetLevels(std::vector<double> bounds, std::vector<COLORREF> colours);
    const std::vector<double>& Bounds() const { return m_bounds; }
    // How a bound reads in a legend.
    static CString BoundText(double value);

private:
    std::vector<double> m_bounds;
    std::vector<COLORREF> m_colours;
};
