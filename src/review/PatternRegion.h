// The pattern region of the pattern-match plots: a time window given by its start and width, drawn as
// two border lines joined by a bar near the top of the plot, and the rules by which a drag of its bar or
// of a border moves it. A start of kNoRegion means there is none.
#pragma once

#include <utility>

class MDC;
struct PickRegion;

namespace patternregion {

inline constexpr double kNoRegion = -50000.0;
// The bar lies this many logical units below the top of the plot area; a grab counts within kBarReach.
inline constexpr int kBarDrop = 100;
inline constexpr int kBarReach = 40;

// The region [start, start + width] with its bar; the bar covers only the part of the region outside
// the one at referenceStart (the same value draws the whole bar). Uses the context's pen.
void Draw(MDC& mdc, double start, double referenceStart, double width);

struct Hit
{
    bool bar = false;
    bool start = false;
    bool end = false;
    bool any() const { return bar || start || end; }
};
// What a press at the pick region grabs: the bar when strictly inside the region and within kBarReach
// of the bar's height, else the start border, else the end border.
Hit HitTest(double start, double width, const PickRegion& pick, int barY);

// The start border dragged to t: only left of the end, which stays. False when nothing changes.
bool DragStart(double& start, double& width, double t);
// The end border dragged to t: only right of the start. False when nothing changes.
bool DragEnd(double start, double& width, double t);

// The x range that shows the region with factor - 1 widths on either side and 2.5 % of it beyond.
std::pair<double, double> ZoomRange(double start, double width, double factor);

} // namespace patternregion
