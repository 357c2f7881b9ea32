// The processing method's timed integration events over the chromatogram: a line across the plot at each
// event's time with its label, and which event a click is on.
#pragma once

#include <model/data/IntEvent.h>
#include <views/Grob.h>

class GrEvent : public Grob
{
public:
    // The events drawn; not owned, they must outlive the graphic.
    void SetEvents(const IntEvents* events) { m_events = events; }
    std::unique_ptr<Grob> Clone() const override { return std::make_unique<GrEvent>(*this); }
    void Draw(MDC& mdc, const DrawDef2D* def) override;
    // The first event whose time lies strictly inside the region's time range.
    bool Picked(MDC& mdc, const DrawDef2D* def, PickRegion& region) override;

    // The event's label with the time given: its kind's text with the time.
    static CString LabelText(const IntEvent& event, double time);

    int pickedEvent = -1;

private:
    const IntEvents* m_events = nullptr;
};
