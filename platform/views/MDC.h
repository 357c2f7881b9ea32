// The plot drawing context: a device context together with the plot area it draws into (logical
// units of that context) and the world rectangle shown there, converting between the two.
#pragma once

#include <algorithm>
#include <framework/core/CString.h>
#include <framework/ui/drawing/Geometry.h>

class CDC;

// A world rectangle as plots keep it: x from left to right, y from top (the largest value) down to
// bottom (the smallest).
struct WorldRect
{
    double left = 0.0;
    double top = 1.0;
    double right = 1.0;
    double bottom = 0.0;

    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
    bool IsEmpty() const { return !(right > left) || !(top > bottom); }
    bool operator==(const WorldRect&) const = default;
};

class MDC
{
public:
    // Where a title line goes in WriteTitle.
    enum TitleLocation
    {
        TitleTopLeft = 0,
        TitleTopCenter = 1,
        TitleTopRight = 2
    };

    MDC(CDC* dc, const CRect& plotArea, const WorldRect& world);

    CDC* GetDC() const { return m_dc; }
    const CRect& GetPlotArea() const { return m_area; }
    const WorldRect& GetWorld() const { return m_world; }

    // World to logical; values outside the world map outside the plot area.
    double XToLogicalF(double x) const { return m_area.left + (x - m_world.left) * m_sx; }
    double YToLogicalF(double y) const { return m_area.top + (m_world.top - y) * m_sy; }
    int XToLogical(double x) const { return toInt(XToLogicalF(x)); }
    int YToLogical(double y) const { return toInt(YToLogicalF(y)); }
    CPoint WorldToLogical(double x, double y) const { return {XToLogical(x), YToLogical(y)}; }
    double LogicalToWorldX(int x) const;
    double LogicalToWorldY(int y) const;
    // The world size of `pixels` logical units along x and y.
    double XSpan(int pixels) const { return m_sx != 0.0 ? pixels / m_sx : 0.0; }
    double YSpan(int pixels) const { return m_sy != 0.0 ? pixels / m_sy : 0.0; }

    // Writes line number `line` (0 = first) of a title at `location` inside the plot area's top.
    void WriteTitle(const CString& text, int line, int location);

private:
    // Rounds half away from zero, as lround does, without a library call: curves convert thousands of
    // points per redraw. Values far outside the world are held to a range GDI clips anyway, so that
    // they cannot overflow the device's integers; a value that is not a number goes there too.
    static int toInt(double v)
    {
        constexpr double limit = 1.0e8;
        v = std::min(limit, std::max(-limit, v)); // in this order a NaN becomes -limit
        const int i = static_cast<int>(v);        // towards zero
        const double rest = v - i;                // exact below 2^52
        // Without branches: the halves fall either way at random along a noisy curve.
        return i + int(rest >= 0.5) - int(rest <= -0.5);
    }

    CDC* m_dc;
    CRect m_area;
    WorldRect m_world;
    double m_sx;
    double m_sy;
};
