/*
 * Converts device positions back to world values and writes title lines, using scales fixed at
 * construction. World y grows upwards and logical y downwards, hence the subtraction in the y
 * conversion.
 */
#include "MDC.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CDC.h>

// An empty world width or height gives scale 0, which the conversions take as "no scale" instead
// of dividing by it.
MDC::MDC(CDC* dc, const CRect& plotArea, const WorldRect& world)
    : m_dc(dc), m_area(plotArea), m_world(world),
      m_sx(world.Width() != 0.0 ? plotArea.Width() / world.Width() : 0.0),
      m_sy(world.Height() != 0.0 ? plotArea.Height() / world.Height() : 0.0)
{
}

double MDC::LogicalToWorldX(int x) const
{
    return m_sx != 0.0 ? m_world.left + (x - m_area.left) / m_sx : m_world.left;
}

double MDC::LogicalToWorldY(int y) const
{
    // With top 10, height 10 and an area 200 high the scale is 20, so 50 units below the area's
    // top is 10 - 2.5 = 7.5.
    return m_sy != 0.0 ? m_world.top - (y - m_area.top) / m_sy : m_world.top;
}

void MDC::WriteTitle(const CString& text, int line, int location)
{
    if (m_dc == nullptr || text.IsEmpty()) {
        return;
    }
    const CSize extent = m_dc->GetTextExtent(text);
    CRect rect(m_area.left + 4, m_area.top + 2 + line * extent.cy, m_area.right - 4,
               m_area.top + 2 + (line + 1) * extent.cy);
    const unsigned align = location == TitleTopCenter  ? unsigned(DT_CENTER)
                           : location == TitleTopRight ? unsigned(DT_RIGHT)
                                                       : 0u;
    m_dc->SetBkMode(TRANSPARENT);
    m_dc->DrawText(text, &rect, align | DT_SINGLELINE | DT_NOCLIP);
}
