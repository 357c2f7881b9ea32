// Axis ticks and labels: steps of 1, 2 or 5 times a power of ten, labels with as many decimals as
// the step needs, drawn along the plot area's bottom (x) and left (y) edges.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class MDC;
class PlotTextExtents;

class PlotAxis
{
public:
    enum Format
    {
        FormatIntensity = 0, // plain or scientific, by size
        FormatTime = 1       // minutes with the step's decimals
    };

    // The 1-2-5 step giving at most `maxTicks` ticks over `range` (> 0).
    static double NiceStep(double range, int maxTicks);
    // The multiples of the step inside [low, high].
    static std::vector<double> Ticks(double low, double high, int maxTicks);
    static CString Label(double value, double step, int format);

    // Draws ticks, grid-free labels and the axis line; the context's font and pen are used. Texts are
    // measured through `extents`, which keeps what it measured for the next redraw.
    static void DrawX(MDC& mdc, int format, const CString& title, PlotTextExtents& extents);
    static void DrawY(MDC& mdc, int format, const CString& title, PlotTextExtents& extents);
    // The room (logical units) the labels of the y axis need to the left of the plot area.
    static int YLabelWidth(MDC& mdc, int format, PlotTextExtents& extents);
};
