// One line of the processing method's timed integration event table. Switch events (…On/…Off) hold
// from their time until the matching switch; Set… events change a parameter from their time on;
// ForceDrop acts at one time.
#pragma once

namespace kw::proc {

enum class EventKind : int
{
    InhibitOn, // no peak may start until InhibitOff; a peak already running ends normally
    InhibitOff,
    ValleyOn, // valleys become baseline points (valley to valley) until ValleyOff
    ValleyOff,
    SkimOn, // tangential skims allowed until SkimOff; value > 0 sets the parent/rider height ratio
    SkimOff,
    ForceBaselineOn,  // peaks whose apex lies until ForceBaselineOff share one straight baseline
    ForceBaselineOff, // drawn through the signal at the on and off times
    ForceDrop,        // a drop line at this time, splitting the peak that spans it
    SetPeakWidth,     // value: expected peak width at base, in time units
    SetThreshold,     // value: slope threshold, signal units per time unit
    SetMinArea,       // value: smallest reported area, for peaks whose apex lies after the time
    SetMinHeight,     // value: smallest reported height, likewise
};

struct TimedEvent
{
    EventKind kind = EventKind::InhibitOn;
    double time = 0.0;
    double value = 0.0;
};

} // namespace kw::proc
