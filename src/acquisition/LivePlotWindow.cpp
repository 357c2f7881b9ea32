/*
 * Splits nothing and stores nothing: a 30-minute run at minute 5 asks for points to 15, then asks
 * again once past 14.
 */
#include "LivePlotWindow.h"

#include <algorithm>

namespace liveplot {

double RequestedEnd(double elapsed, double runLength)
{
    return std::min(elapsed + kRequestAheadMinutes, runLength);
}

bool NeedsRequest(double requestedEnd, double elapsed, double runLength)
{
    return requestedEnd - 1.0 < elapsed && runLength > requestedEnd;
}

XRange ShownRange(double width, double runLength, double last)
{
    if (width == kUnset)
        return {0.0, runLength};
    if (last > width)
        return {last - width, last};
    return {0.0, width};
}

} // namespace liveplot
