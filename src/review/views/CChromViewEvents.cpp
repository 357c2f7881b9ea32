// The processing method's integration events over the chromatogram: shown on the user's choice, and moved
// by dragging one to another time when the user may change the method. A move that puts the events out
// of order is refused with the reason; the method is marked changed only by a move that holds.
#include "CChromView.h"
#include "GrEvent.h"
#include "IntegrationEventEdit.h"

#include <dialogs/LcIntFormView.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/ProcMethParams.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <views/EventMarker.h>

void CChromView::OnToggleEvents()
{
    toggleOverlay(&CChromView::m_showEvents);
}

void CChromView::OnUpdateToggleEvents(CCmdUI* ui)
{
    updateOverlay(ui, m_showEvents);
}

void CChromView::drawEvents(CDC* dc)
{
    ReviewDoc* doc = review();
    ProcMethParams decoded;
    const IntParam* params = m_showEvents && doc != nullptr ? doc->GetCurrentIntParam(decoded) : nullptr;
    if (params == nullptr)
        return;
    GrEvent events;
    events.SetEvents(&params->events);
    drawOverlay(dc, events);
}

bool CChromView::startEventDrag(CPoint point)
{
    ReviewDoc* doc = review();
    ProcMethParams decoded;
    const IntParam* params = m_showEvents && doc != nullptr && !PMModFlags::LockedAndHasPriv()
                                 ? doc->GetCurrentIntParam(decoded)
                                 : nullptr;
    MDC mdc = GetPlot()->MakeMDC(nullptr);
    if (params == nullptr || !mdc.GetPlotArea().PtInRect(point))
        return false;
    GrEvent events;
    events.SetEvents(&params->events);
    PickRegion region = Grob::CalcPickRegion(mdc, point);
    if (!events.Picked(mdc, GetDrawDef(), region))
        return false;
    m_drag.event = events.pickedEvent;
    m_drag.from = params->events[size_t(events.pickedEvent)].time;
    trackMarker(std::make_unique<EventMarker>(GetInteractor(), GetPlot(), this), point);
    return true;
}

void CChromView::moveEvent(double time)
{
    ReviewDoc* doc = review();
    ProcMethParams decoded;
    IntParam* params = doc->GetCurrentIntParam(decoded);
    if (params == nullptr || m_drag.event >= int(params->events.size()) || time == m_drag.from)
        return;
    params->events[size_t(m_drag.event)].time = time;
    CString why;
    if (!LcIntFormView::CheckEvents(params, &why, false, nullptr)) {
        AfxMessageBox(why, MB_ICONEXCLAMATION);
        return;
    }
    SortEventsByTime(params->events);
    eventsChanged(decoded, m_showEvents);
}
