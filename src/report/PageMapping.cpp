/*
 * Converts between logical units and pixels by the ratio of a window extent to a viewport extent,
 * as Windows mapping modes do. The constructor fixes both extents, and rectangles and sizes go
 * through the point conversions. Each conversion rounds, so a round trip may not return the exact
 * start.
 */
#include "PageMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// value × numerator / denominator, rounded half away from zero (MulDiv).
int scale(int value, int numerator, int denominator)
{
    // Multiplied in 64 bits, as the product can exceed an int.
    const double exact = double(int64_t(value) * numerator) / double(denominator);
    return int(std::lround(exact));
}

} // namespace

PageMapping::PageMapping(int pageWidth, double zoom, int clientWidth, int clientHeight)
    : m_viewX(std::max(1, clientWidth)), m_viewY(std::max(1, clientHeight))
{
    // A zoom of zero or less counts as 1. Page width 8500 at zoom 2 gives 4250; a 1000 by 800
    // client then makes the height 3400.
    m_windowX = std::clamp(int(pageWidth / (zoom > 0.0 ? zoom : 1.0)), 1, kMaxExtent);
    m_windowY = std::clamp(scale(m_windowX, m_viewY, m_viewX), 1, kMaxExtent);
}

CPoint PageMapping::ToDevice(CPoint logical) const
{
    return {scale(logical.x, m_viewX, m_windowX), scale(logical.y, m_viewY, m_windowY)};
}

CPoint PageMapping::ToLogical(CPoint device) const
{
    return {scale(device.x, m_windowX, m_viewX), scale(device.y, m_windowY, m_viewY)};
}

CRect PageMapping::ToDevice(const CRect& logical) const
{
    const CPoint topLeft = ToDevice(logical.TopLeft());
    const CPoint bottomRight = ToDevice(logical.BottomRight());
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

CRect PageMapping::ToLogical(const CRect& device) const
{
    const CPoint topLeft = ToLogical(device.TopLeft());
    const CPoint bottomRight = ToLogical(device.BottomRight());
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

CSize PageMapping::ToLogical(CSize device) const
{
    const CPoint p = ToLogical(CPoint(device.cx, device.cy));
    return {p.x, p.y};
}

CSize PageMapping::ToDevice(CSize logical) const
{
    const CPoint p = ToDevice(CPoint(logical.cx, logical.cy));
    return {p.x, p.y};
}
