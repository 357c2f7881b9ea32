/*
 * ScaleExtent and ScaleColumns apply a pane's share of the old extent to the new one; a previous
 * extent of zero or less returns the sizes unscaled.
 */
#include "ReviewPaneScaling.h"

namespace reviewpanes {

int ScaleExtent(int extent, int previous, int now)
{
    if (previous <= 0)
        return extent;
    return int(float(extent) / float(previous) * float(now));
}

std::pair<int, int> ScaleColumns(int left, int right, int previous, int now)
{
    if (previous <= 0)
        return {left, right};
    float leftShare = float(left) / float(previous);
    float rightShare = float(right) / float(previous);
    if (right == 0) {
        leftShare = 1.0f;
        rightShare = 0.0f;
    }
    // Widths 300 and 96 of 400, scaled to 600, get shares 0.75 and 0.25, so 450 and 150.
    if (leftShare + rightShare != 1.0f)
        rightShare = 1.0f - leftShare;
    return {int(leftShare * float(now)), int(rightShare * float(now))};
}

int Share(int total, int percent)
{
    return int(float(total) * float(percent) / 100.0f);
}

} // namespace reviewpanes
