// A curve of (x, y) points. Points are shared between clones; drawing goes through the decimator, so
// at most four points per pixel column reach the device. The device points of the last drawing are
// kept: a repaint of the same world into the same plot area draws them again without decimating.
#pragma once

#include "CurveDecimator.h"
#include "Grob.h"

#include <memory>
#include <vector>

class CPen;

class GrCurve : public Grob
{
public:
    enum Style
    {
        StyleLine = 3,
        StylePoints = 4
    };

    GrCurve() = default;
    void Init(std::vector<double> x, std::vector<double> y, int style = StyleLine);
    // Shares the points of another curve.
    void Init(std::shared_ptr<const CurveDecimator> points, int style = StyleLine);

    std::unique_ptr<Grob> Clone() const override { return std::make_unique<GrCurve>(*this); }
    void Draw(MDC& mdc, const DrawDef2D* def) override;
    bool Picked(MDC& mdc, const DrawDef2D* def, PickRegion& region) override;
    bool GetMinMax(const DrawDef2D* def, WorldRect& rect) const override;

    // The points; none once the samples they read in place were freed or moved.
    const CurveDecimator* Points() const { return m_points && m_points->Live() ? m_points.get() : nullptr; }
    int GetStyle() const { return m_style; }
    // The y of the curve at x, interpolated; false when it has no points.
    bool Y(double x, double& y) const
    {
        const CurveDecimator* points = Points();
        return points != nullptr && points->YAt(x, y);
    }

protected:
    // Selects the curve's pen (the highlight pen when highlighted) into the context.
    void selectPen(MDC& mdc, const DrawDef2D* def, CPen& pen) const;
    void drawPoints(MDC& mdc);
    // The device points of the curve in mdc's plot area and world, decimated per pixel column.
    const std::vector<POINT>& devicePoints(const MDC& mdc);

    std::shared_ptr<const CurveDecimator> m_points;
    int m_style = StyleLine;

private:
    struct DrawnPoints
    {
        CRect area;
        WorldRect world;
        std::vector<POINT> points;
        bool valid = false;
    };
    DrawnPoints m_drawn;
};
