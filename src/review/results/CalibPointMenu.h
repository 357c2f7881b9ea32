// The menu of a calibration point picked in a plot of the calibration window: include the point in the
// fit or leave it out (checked while it is in), or delete it, both only with the right to change points;
// the plot's own items follow.
#pragma once

#include <framework/ui/drawing/Geometry.h>

class PlotView2D;

namespace calibwindow {

// Shows the menu at the screen point and answers the command chosen, 0 for none; a command of the plot's
// own items is left for the caller to hand to the plot.
int TrackPointMenu(PlotView2D& view, CPoint screenPoint, bool included);

} // namespace calibwindow
