/*
 * Draws the components that belong to the chromatogram's channel and tells which one a click
 * touches. Draw and Picked filter through the same shown() and place their shapes from HalfWidth
 * and the same foot line, so a change to the geometry of one has to be matched in the other.
 * Picked leaves its answer in the public pick fields.
 */
#include "GrComponent.h"

#include "OverlayStyle.h"

#include <algorithm>
#include <base/data/FieldDef.h>
#include <framework/ui/drawing/CDC.h>
#include <views/ComponentMarker.h>
#include <views/DrawDef2D.h>

namespace {

// The names' distance from the plot's top, in logical units.
constexpr int kNameGap = 3;

} // namespace

void GrComponent::SetComponents(const Components* components, const CString& channel)
{
    m_components = components;
    m_channel = channel;
}

// The percentage is taken of the component's own time: 0.1 absolute plus 2 percent at 5.0 minutes
// gives 0.1 + 0.1 = 0.2 on either side.
double GrComponent::HalfWidth(const Component& c)
{
    return c.windowAbsolute + std::abs(c.retentionTime) * c.windowPercent / 100.0;
}

bool GrComponent::HasTime(const Component& c)
{
    return c.retentionTime != FieldDef::kUnsetDouble && c.retentionTime > 0.0;
}

// An empty channel on either side matches, so only two named channels that differ in more than
// case hide a component with a time.
bool GrComponent::shown(const Component& c) const
{
    return HasTime(c) &&
           (c.channel.IsEmpty() || m_channel.IsEmpty() || c.channel.CompareNoCase(m_channel) == 0);
}

void GrComponent::Draw(MDC& mdc, const DrawDef2D* def)
{
    if (m_components == nullptr || m_components->empty() || def == nullptr)
        return;
    CDC* dc = mdc.GetDC();
    const OverlayStyle style(dc, *def, DrawDef2D::FontLegend, def->componentPen, def->componentText);
    const CRect& area = mdc.GetPlotArea();
    const WorldRect& w = mdc.GetWorld();
    const int foot = area.bottom - ComponentMarker::kWindowFoot;
    for (const Component& c : *m_components) {
        if (!shown(c))
            continue;
        // Comes before the range test below, since a window can reach into the view while its time
        // lies outside it.
        if (windows)
            ComponentMarker::DrawWindow(mdc, c.retentionTime, HalfWidth(c));
        const int x = mdc.XToLogical(c.retentionTime);
        dc->MoveTo(x, area.top);
        dc->LineTo(x, foot);
        if (c.retentionTime < w.left || c.retentionTime > w.right)
            continue;
        const CSize size = dc->GetTextExtent(c.name);
        dc->TextOut(x, std::min(area.top + kNameGap + size.cx, foot), c.name);
    }
}

bool GrComponent::Picked(MDC& mdc, const DrawDef2D*, PickRegion& region)
{
    pickedComponent = -1;
    timeLinePicked = windowPicked = false;
    if (m_components == nullptr)
        return false;
    const CRect& area = mdc.GetPlotArea();
    const int foot = area.bottom - ComponentMarker::kWindowFoot;
    const auto hit = [&](double t, int top, int bottom) {
        return t >= region.xa && t <= region.xb && region.point.y >= top - kPickTolerance &&
               region.point.y <= bottom + kPickTolerance;
    };
    for (int i = 0; i < int(m_components->size()); ++i) {
        const Component& c = (*m_components)[size_t(i)];
        if (!shown(c))
            continue;
        const double half = HalfWidth(c);
        // The edges are tested before the time line, so where both are in reach the window wins
        // and the two flags are never set together.
        windowPicked = windows && (hit(c.retentionTime - half, foot - ComponentMarker::kWindowHeight, foot) ||
                                   hit(c.retentionTime + half, foot - ComponentMarker::kWindowHeight, foot));
        timeLinePicked = !windowPicked && hit(c.retentionTime, area.top, foot);
        if (windowPicked || timeLinePicked) {
            pickedComponent = i;
            return true;
        }
    }
    return false;
}
