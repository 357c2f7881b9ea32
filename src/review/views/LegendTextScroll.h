// The scroll bar of the contour's text legend: minimum 1, maximum the number of legend lines, a page of
// the lines that fit. Its highest position shows the legend from its first line, so that the first line
// shown is always maximum - page - position + 1. Without a text legend the bar is parked.
#pragma once

struct LegendTextScroll
{
    // The legend leaves this much of the plot area's height (logical units) free of text lines.
    static constexpr int kReservedHeight = 25;

    int minimum = 0;
    int maximum = 1000;
    int page = 0;
    int position = 500;

    // No text legend: range 0 to 1000, page 0, position 500.
    void Park();
    // Fits `lineCount` lines, each `lineHeight` high, into an area `areaHeight` high: at least one line,
    // at most all. `reset` starts from the first line; otherwise the first line shown stays where it can.
    void Layout(int lineCount, int areaHeight, int lineHeight, bool reset);
    // Moves by a scroll bar code (SB_LINEUP … SB_THUMBTRACK; others keep the position); answers whether
    // the position changed.
    bool Scroll(unsigned code, int thumb);
    int FirstLine() const { return maximum - page - position + 1; }
    bool IsParked() const { return page == 0; }
};
