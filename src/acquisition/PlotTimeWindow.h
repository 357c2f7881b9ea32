// The common time window of the run-samples plots: it jumps forward when the newest point passes 90 % of
// it, leaving a tenth of its width behind that point, and it stops at the end of the run (a run without
// length, such as baseline watching, scrolls on). Minutes.
#pragma once

struct PlotTimeWindow
{
    // Far past any run, so that the first step always places the window.
    double start = 1000000.0;
    double end = 1000010.0;

    // One step at `elapsed` with the window `width` wide in a run `runLength` long; true when the
    // window moved (the traces are then asked for again).
    bool Advance(double width, double elapsed, double runLength);
};
