/*
 * Treats a switch-on event and the event that switches it off as one range over a flat event list.
 * Read finds the pair through EndIndex; ApplyTo writes both back and sorts the list, so indices
 * held from before ApplyTo may no longer fit.
 */
#include "IntegrationEventEdit.h"

#include <algorithm>

namespace {

bool switchOn(int kind)
{
    return kind == IntEvent::kInhibitOn || kind == IntEvent::kValleyOn || kind == IntEvent::kSkimOn ||
           kind == IntEvent::kForceBaselineOn;
}

} // namespace

bool IntegrationEventEdit::HasEnd(int kind)
{
    return switchOn(kind);
}

bool IntegrationEventEdit::NeedsValue(int kind)
{
    return kind >= IntEvent::kSetPeakWidth && kind < IntEvent::kKindCount;
}

bool IntegrationEventEdit::TakesValue(int kind)
{
    return NeedsValue(kind) || kind == IntEvent::kSkimOn;
}

int IntegrationEventEdit::EndIndex(const IntEvents& events, int index)
{
    if (index < 0 || index >= int(events.size()) || !HasEnd(events[size_t(index)].kind))
        return -1;
    // Each off kind must be numbered directly after its on kind; ApplyTo builds its off event by
    // the same rule.
    const int on = events[size_t(index)].kind, off = on + 1;
    for (int i = index + 1; i < int(events.size()); ++i) {
        if (events[size_t(i)].kind == on)
            return -1;
        if (events[size_t(i)].kind == off)
            return i;
    }
    return -1;
}

IntegrationEventEdit IntegrationEventEdit::Read(const IntEvents& events, int index)
{
    IntegrationEventEdit edit;
    if (index < 0 || index >= int(events.size()))
        return edit;
    edit.event = events[size_t(index)];
    if (const int end = EndIndex(events, index); end >= 0)
        edit.end = events[size_t(end)].time;
    return edit;
}

void IntegrationEventEdit::ApplyTo(IntEvents& events, int index) const
{
    // The old partner is looked up before the event is overwritten, since the old kind decides the
    // match.
    int endAt = EndIndex(events, index);
    if (index >= 0 && index < int(events.size())) {
        events[size_t(index)] = event;
    } else {
        events.push_back(event);
        endAt = -1;
    }
    // For a range from 1 to 2, an off event already paired is overwritten with time 2; otherwise
    // one is appended.
    if (HasEnd(event.kind) && end >= 0.0) {
        const IntEvent off{event.kind + 1, end, 0.0};
        if (endAt >= 0)
            events[size_t(endAt)] = off;
        else
            events.push_back(off);
    }
    SortEventsByTime(events);
}

void SortEventsByTime(IntEvents& events)
{
    std::stable_sort(events.begin(), events.end(),
                     [](const IntEvent& a, const IntEvent& b) { return a.time < b.time; });
}
