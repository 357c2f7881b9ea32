// One integration event as the event dialogs edit it. The method stores single timed events; a kind that
// switches something on is shown with the time its matching "off" event ends it, so that a user sets a
// range (inhibit from 1 to 2 minutes) in one go, and a kind that sets a parameter with its value.
#pragma once

#include <model/data/IntEvent.h>

struct IntegrationEventEdit
{
    static constexpr double kNoEnd = -1.0;

    IntEvent event;
    double end = kNoEnd; // for a switch-on kind, when its "off" event comes; kNoEnd: none

    // Whether the kind switches something on until its "off" kind.
    static bool HasEnd(int kind);
    // Whether the kind carries a value: a set kind needs one, a skim may have one (the height ratio).
    static bool TakesValue(int kind);
    static bool NeedsValue(int kind);

    // Event `index` of `events` with the end its "off" event gives.
    static IntegrationEventEdit Read(const IntEvents& events, int index);
    // The event that ends switch-on event `index`: the first of its "off" kind after it before the kind
    // is switched on again; -1 when none.
    static int EndIndex(const IntEvents& events, int index);
    // Puts this edit in place of event `index` (-1: adds it), with its "off" event moved to the end or
    // added there; the events end in time order.
    void ApplyTo(IntEvents& events, int index) const;
};

// The method's table lists its events in time order; events at one time keep their order.
void SortEventsByTime(IntEvents& events);
