// The two smoothing filters a processing method may put on a channel before it is integrated: a centred
// moving average and a Savitzky–Golay filter (least-squares parabola over the window). Both keep the
// trace's length and sampling; the window narrows symmetrically near the ends so that no sample is
// pulled towards data on one side only.
#pragma once

#include "Status.h"

#include <span>
#include <vector>

namespace kw::proc {

enum class SmoothingFilter : int
{
    MovingAverage = 1, // the mean of the `width` samples centred on each one
    SavitzkyGolay = 2, // the value at each sample of the least-squares parabola through the window
};

class Smoothing
{
public:
    // out = in smoothed over `width` samples (an even width takes the next odd one); a width below 3
    // copies the values unchanged. InvalidArgument for an unknown filter or a negative width.
    static Status smooth(std::span<const double> in, SmoothingFilter filter, int width,
                         std::vector<double>& out);
};

} // namespace kw::proc
