#include "GrEvent.h"

#include "OverlayStyle.h"

#include <algorithm>
#include <framework/ui/drawing/CDC.h>
#include <resources/Resources.h>
#include <resources/chromedit_ids.h>
#include <views/DrawDef2D.h>

namespace {

// The labels' distance from their line and from the plot's top and bottom, in logical units.
constexpr int kLabelGap = 3;

} // namespace

CString GrEvent::LabelText(const IntEvent& event, double time)
{
    CString at;
    at.Format("%.3f", time);
    if (event.kind < 0 || event.kind >= IntEvent::kKindCount)
        return at;
    return Resources::format(kw::res::StringId(int(IDS_EVENT_LABEL_INHIBIT_ON) + event.kind), at);
}

void GrEvent::Draw(MDC& mdc, const DrawDef2D* def)
{
    if (m_events == nullptr || m_events->empty() || def == nullptr)
        return;
    CDC* dc = mdc.GetDC();
    const OverlayStyle style(dc, *def, DrawDef2D::FontAxis, def->eventPen, def->eventText);
    const CRect& area = mdc.GetPlotArea();
    const WorldRect& w = mdc.GetWorld();
    for (const IntEvent& e : *m_events) {
        const int x = mdc.XToLogical(e.time);
        dc->MoveTo(x, area.top);
        dc->LineTo(x, area.bottom);
        if (e.time < w.left || e.time > w.right)
            continue;
        const CString label = LabelText(e, e.time);
        const CSize size = dc->GetTextExtent(label);
        // Upwards, right of the line, from the label's length below the top but never below the bottom.
        dc->TextOut(x + kLabelGap + size.cy,
                    std::min(area.top + kLabelGap + size.cx, area.bottom - kLabelGap), label);
    }
}

bool GrEvent::Picked(MDC&, const DrawDef2D*, PickRegion& region)
{
    pickedEvent = -1;
    for (int i = 0; m_events != nullptr && i < int(m_events->size()); ++i)
        if ((*m_events)[size_t(i)].time > region.xa && (*m_events)[size_t(i)].time < region.xb) {
            pickedEvent = i;
            return true;
        }
    return false;
}
