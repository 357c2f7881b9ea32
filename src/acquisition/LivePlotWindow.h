// The time arithmetic of the bar's live plot: how far ahead the points are asked for, when to ask again,
// and which part of the run the plot shows. Times are minutes from the injection.
#pragma once

namespace liveplot {

// The unset value of the acquisition client's doubles.
inline constexpr double kUnset = -50000.0;
// How far past the elapsed time the points are asked for.
inline constexpr double kRequestAheadMinutes = 10.0;

// The end of the window to ask for: ten minutes ahead, never past the run.
double RequestedEnd(double elapsed, double runLength);
// Whether to ask again: within a minute of the requested end while the run goes on past it.
bool NeedsRequest(double requestedEnd, double elapsed, double runLength);

struct XRange
{
    double from = 0.0;
    double to = 0.0;
};
// What the plot shows: the whole run, or with a window width the last `width` minutes up to the newest
// point `last` (from 0 while the points do not yet fill the window). `last` below 0: no points yet.
XRange ShownRange(double width, double runLength, double last);

} // namespace liveplot
