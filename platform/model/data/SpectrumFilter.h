// Smoothing and derivatives of evenly spaced points: Savitzky-Golay (a least-squares polynomial over a
// moving window, its value or derivative at each point) and boxcar (the window's mean).
#pragma once

#include <vector>

namespace spectrumfilter {

// The d-th derivative (0: the smoothed value) of the points by a Savitzky-Golay filter of `width` odd
// points with polynomial order `order`, per unit of `step`. The first and last half-windows take the
// polynomial of the window at the edge. Fewer points than the window leave the points as they are (d 0)
// or answer zeros.
std::vector<double> SavitzkyGolay(const std::vector<double>& in, int width, int order, int derivative, double step);
// The mean of the `width` points around each one; the window shrinks at the edges.
std::vector<double> Boxcar(const std::vector<double>& in, int width);

} // namespace spectrumfilter
