// A calibration curve as a plot shows it: the standards' points, each drawn filled while it takes part in
// the fit and hollow with a cross while it is left out, the selected one ringed, and the fitted line
// through them. A pick answers the point it touched; the line itself cannot be picked.
#pragma once

#include "Grob.h"

#include <vector>

class GrCalCurve : public Grob
{
public:
    struct Point
    {
        double x = 0.0;
        double y = 0.0;
        bool included = true;
    };

    void SetPoints(std::vector<Point> points);
    const std::vector<Point>& GetPoints() const { return m_points; }
    // The fitted curve, sampled; empty when there is no fit.
    void SetLine(std::vector<double> x, std::vector<double> y);

    // The ringed point by index, -1 for none.
    void SetSelectedPoint(int index);
    int GetSelectedPoint() const { return m_selected; }
    // The point the last pick touched, -1 when it touched none.
    int GetPickedPoint() const { return m_picked; }

    std::unique_ptr<Grob> Clone() const override { return std::make_unique<GrCalCurve>(*this); }
    void Draw(MDC& mdc, const DrawDef2D* def) override;
    bool Picked(MDC& mdc, const DrawDef2D* def, PickRegion& region) override;
    bool GetMinMax(const DrawDef2D* def, WorldRect& rect) const override;

private:
    std::vector<Point> m_points;
    std::vector<double> m_lineX;
    std::vector<double> m_lineY;
    int m_selected = -1;
    int m_picked = -1;
};
