/*
 * Finds the inhibited stretches at both ends of a run among its timed events and replaces them
 * with new ones. Find() records each stretch by the times of its events, and Apply() uses those
 * times to remove the old events before it adds new ones. The spans must therefore describe the
 * same event list that Apply() is given.
 */
#include "InhibitEvents.h"

#include <algorithm>

namespace {

// The inhibit-off event that ends the stretch begun at `on`, or the end.
IntEvents::iterator offAfter(IntEvents& events, IntEvents::iterator on)
{
    return std::find_if(on + 1, events.end(), [](const IntEvent& e) { return e.kind == IntEvent::kInhibitOff; });
}

void sortByTime(IntEvents& events)
{
    // Stable, so events at the same time keep their order, such as an inhibit-off followed by an
    // inhibit-on.
    std::stable_sort(events.begin(), events.end(),
                     [](const IntEvent& a, const IntEvent& b) { return a.time < b.time; });
}

} // namespace

InhibitSpans InhibitSpans::Find(IntEvents& events, double firstInterval, double runEnd)
{
    sortByTime(events);
    InhibitSpans found;
    for (auto it = events.begin(); it != events.end(); ++it) {
        if (it->kind != IntEvent::kInhibitOn)
            continue;
        const auto off = offAfter(events, it);
        const InhibitSpan span{true, it->time, off != events.end() ? off->time : InhibitSpan::kUnset};
        // With firstInterval 0.5 and runEnd 10, on 0 to off 2 is the start stretch, on 8 without
        // an off is the end one, and on 4 to off 5 is neither.
        if ((!found.start.present && span.time == 0.0) || firstInterval >= span.time)
            found.start = span;
        else if (span.stop == InhibitSpan::kUnset || runEnd <= span.stop)
            found.end = span;
    }
    return found;
}

void InhibitSpans::remove(IntEvents& events, const InhibitSpan& span)
{
    if (!span.present)
        return;
    const auto on = std::find_if(events.begin(), events.end(), [&](const IntEvent& e) {
        // Exact comparison works because the span's time was copied from the event.
        return e.kind == IntEvent::kInhibitOn && e.time == span.time;
    });
    if (on == events.end())
        return;
    const auto off = offAfter(events, on);
    // The off event lies behind `on`, so erasing it first leaves `on` usable. An off event at
    // another time than the recorded one stays.
    if (span.stop != InhibitSpan::kUnset && off != events.end() && off->time == span.stop)
        events.erase(off);
    events.erase(on);
}

void InhibitSpans::Apply(IntEvents& events, double startTime, double endTime, double runEnd)
{
    // The end stretch first: removing it cannot move the start stretch's events, which come before.
    remove(events, end);
    remove(events, start);
    start = {};
    end = {};
    // A start of 0 needs no stretch; 2.0 gives an on event at 0 and an off event at 2.0.
    if (startTime != InhibitSpan::kUnset && startTime > 0.0 && startTime < runEnd) {
        events.push_back({IntEvent::kInhibitOn, 0.0, 0.0});
        events.push_back({IntEvent::kInhibitOff, startTime, 0.0});
        start = {true, 0.0, startTime};
    }
    if (endTime != InhibitSpan::kUnset && endTime >= 0.0 && endTime < runEnd) {
        events.push_back({IntEvent::kInhibitOn, endTime, 0.0});
        end = {true, endTime, InhibitSpan::kUnset};
    }
    sortByTime(events);
}
