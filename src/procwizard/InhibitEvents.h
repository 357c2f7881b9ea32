// The stretches at the start and end of a chromatogram that integration leaves out, as the processing
// method's timed events hold them: an inhibit-on event with the inhibit-off event that ends it (none for
// a stretch that runs to the end of the run).
#pragma once

#include <model/data/IntEvent.h>

struct InhibitSpan
{
    static constexpr double kUnset = -50000.0;
    bool present = false;
    double time = 0.0;     // where integration stops
    double stop = kUnset;  // where it starts again; kUnset: at the end of the run
};

struct InhibitSpans
{
    InhibitSpan start; // from the run's start (time 0, or within the first sampling interval)
    InhibitSpan end;   // to the run's end

    // Sorts the events by time and finds the two stretches: an inhibit stretch is the start one when it
    // begins at 0 (the first such) or within firstInterval, else the end one when it runs to the end of
    // the run or past runEnd. Later matches replace earlier ones.
    static InhibitSpans Find(IntEvents& events, double firstInterval, double runEnd);

    // Replaces the stretches in the events: integration starts at `start` when 0 < start < runEnd (no start
    // stretch otherwise) and ends at `end` when 0 <= end < runEnd (no end stretch otherwise); unset times
    // are kUnset. The events stay sorted by time.
    void Apply(IntEvents& events, double start, double end, double runEnd);

private:
    static void remove(IntEvents& events, const InhibitSpan& span);
};
