/*
 * Keeps the scroll state in plain integers: Layout sets the range and page, and Scroll then moves
 * the position within them.
 */
#include "LegendTextScroll.h"

#include <algorithm>

namespace {

// The scroll bar codes of WM_VSCROLL.
enum : unsigned
{
    kLegendLineUp = 0,
    kLegendLineDown = 1,
    kLegendPageUp = 2,
    kLegendPageDown = 3,
    kLegendThumbPosition = 4,
    kLegendThumbTrack = 5
};

} // namespace

void LegendTextScroll::Park()
{
    minimum = 0;
    maximum = 1000;
    page = 0;
    position = 500;
}

void LegendTextScroll::Layout(int lineCount, int areaHeight, int lineHeight, bool reset)
{
    const int total = std::max(lineCount, 1);
    // With 20 lines of height 10 in an area of 125, (125 - 25) / 10 shows 10 lines. The inner
    // limits guard against a zero line height and an area smaller than the reserve.
    const int lines = std::clamp(std::max(areaHeight - kReservedHeight, 0) / std::max(lineHeight, 1), 1, total);
    const int oldPosition = position, oldPage = page;
    minimum = 1;
    maximum = total;
    page = lines;
    const int highest = total - lines + 1;
    // Keeping position plus page constant keeps FirstLine: position 11 with page 10 becomes 16
    // when the page shrinks to 5.
    position = reset ? highest : std::clamp(oldPosition + oldPage - lines, 1, highest);
}

bool LegendTextScroll::Scroll(unsigned code, int thumb)
{
    int wanted = position;
    switch (code) {
    case kLegendLineUp: wanted = position - 1; break;
    case kLegendLineDown: wanted = position + 1; break;
    case kLegendPageUp: wanted = position - page; break;
    case kLegendPageDown: wanted = position + page; break;
    case kLegendThumbPosition:
    case kLegendThumbTrack: wanted = thumb; break;
    default: break;
    }
    // Steps beyond either end stop at the end, which then counts as no change if the position was
    // already there.
    wanted = std::clamp(wanted, minimum, std::max(minimum, maximum - page + 1));
    if (wanted == position)
        return false;
    position = wanted;
    return true;
}
