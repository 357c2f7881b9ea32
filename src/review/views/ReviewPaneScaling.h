// How the review window's panes keep their share of the window when it changes size, and the shares its
// layout commands give them. The arithmetic is single precision and truncates, so a pane grows and
// shrinks by whole pixels the same way each time.
#pragma once

#include <utility>

namespace reviewpanes {

// An extent that had `extent` of `previous` pixels, given the same share of `now`.
int ScaleExtent(int extent, int previous, int now);
// The two columns' widths for a new total: a collapsed right column stays collapsed and the left one
// takes the whole width; otherwise the right column takes what the left one leaves.
std::pair<int, int> ScaleColumns(int left, int right, int previous, int now);
// `percent` of `total`, truncated.
int Share(int total, int percent);

} // namespace reviewpanes
