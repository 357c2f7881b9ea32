// The spectrum markers' lines across a time plot (the contour plot, the chromatogram plot): each at the
// time its spectrum was taken, in that spectrum's pen; the current marker solid, older ones dotted.
#pragma once

class CDC;
class PlotDrawable2D;
class ReviewDoc;

void DrawSpectraMarkers(CDC* dc, const PlotDrawable2D& plot, const ReviewDoc& doc);
