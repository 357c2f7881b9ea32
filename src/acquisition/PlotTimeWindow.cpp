/*
 * Moves a plot's time window along with the elapsed time and answers whether it changed. The
 * window stands still until 90% of it is used, then jumps so that a tenth of its width lies before
 * the present.
 */
#include "PlotTimeWindow.h"

#include <algorithm>

namespace {

constexpr double kTimeWindowTrigger = 0.9;
constexpr double kTimeWindowTrail = 0.1;

} // namespace

bool PlotTimeWindow::Advance(double width, double elapsed, double runLength)
{
    // Detects a changed width. The exact comparison works because `end` is set below from this
    // same sum.
    if (end != start + width) {
        start = elapsed < width ? 0.0 : std::max(0.0, elapsed - kTimeWindowTrail * width);
        end = start + width;
        return true;
    }
    if (elapsed < start) {
        start = 0.0;
        end = width;
        return true;
    }
    if (elapsed <= start + kTimeWindowTrigger * width)
        return false;
    double newStart = std::max(0.0, elapsed - kTimeWindowTrail * width);
    double newEnd = newStart + width;
    // Baseline watching has no run length: its window keeps scrolling.
    if (runLength > 0.0 && runLength < newEnd) {
        // With width 10 and a window of 0 to 10, an elapsed time of 9.5 gives 8.5 to 18.5; a run
        // length of 15 pulls that back to 5 to 15.
        newStart = std::max(0.0, runLength - width);
        newEnd = newStart + width;
    }
    if (newStart == start && newEnd == end)
        return false;
    start = newStart;
    end = newEnd;
    return true;
}
