// Synthetic chromatograms and image probes shared by the plot tests.
#pragma once

#include <QImage>
#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/Messages.h>
#include <memory>
#include <views/GrChrom.h>

namespace plottest {
// A chromatogram over 0..10 min (`points` samples) with Gaussian peaks at the given apexes (height
// 100, sigma 0.1) on a baseline of 5, and the peaks as the plot gets them (start/end at ±4 sigma).
std::unique_ptr<GrChrom> makeChrom(const std::vector<double>& apexes, size_t points = 6001);

// A client point as a mouse message's LPARAM.
LPARAM at(CPoint p);

// The topmost row in `column` whose pixel is `colour`, or -1.
int topmostPixel(const QImage& image, int column, QRgb colour);
} // namespace plottest
