/*
 * Turns a detector trace into GPC slices and puts them on a mass scale. cut takes the samples of a
 * peak window less a straight baseline, and computeConcentrations scales those heights so that
 * they account for the injected mass, so it needs a cut first. sample reads a second detector at
 * the same slice times through interpolate, which gives one value per slice even when that trace
 * has another start or interval.
 */
#include "GpcSlices.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kw::proc {

double interpolate(const Trace& trace, double time)
{
    if (trace.values.empty())
        return 0.0;
    const double position = (time - trace.startTime) / trace.interval;
    // Written as a negation so that a NaN position also ends here and never reaches the conversion
    // to an index.
    if (!(position > 0.0))
        return trace.values.front();
    const double last = double(trace.size() - 1);
    if (position >= last)
        return trace.values.back();
    // position is below the last index here, so low + 1 still exists.
    const std::size_t low = std::size_t(position);
    const double fraction = position - double(low);
    return trace.values[low] + fraction * (trace.values[low + 1] - trace.values[low]);
}

Status GpcSlices::cut(const Trace& trace, double startTime, double endTime, GpcSlices& out)
{
    if (!(trace.interval > 0.0) || !(endTime > startTime) || !std::isfinite(startTime) ||
        !std::isfinite(endTime))
        return Status::InvalidArgument;
    // Compared as last < first + 2 since the indices are unsigned and last - first could wrap.
    const std::size_t first = trace.indexAt(startTime), last = trace.indexAt(endTime);
    if (last < first + 2)
        return Status::TooFewPoints;
    try {
        out = GpcSlices();
        out.interval = trace.interval;
        const double y0 = trace.values[first], y1 = trace.values[last];
        const double span = double(last - first);
        for (std::size_t i = first; i <= last; ++i) {
            // With ends of 2 and 6 four samples apart, the second sample gets 2 + 4·1/4 = 3; both
            // end slices come out at height 0.
            const double baseline = y0 + (y1 - y0) * double(i - first) / span;
            out.times.push_back(trace.timeAt(double(i)));
            out.heights.push_back(trace.values[i] - baseline);
        }
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
    return Status::Ok;
}

Status GpcSlices::computeConcentrations(double injectedMassG, double flowMlPerMin)
{
    if (!(injectedMassG > 0.0) || !(flowMlPerMin > 0.0))
        return Status::InvalidArgument;
    double sum = 0.0;
    for (double h : heights)
        sum += h;
    if (!(sum > 0.0))
        return Status::NoSignal;
    // For 1e-4 g, a height sum of 50, 1 mL/min and 0.01 min this is 1e-4 / 0.5 = 2e-4 g/mL per
    // unit of height.
    const double perHeight = injectedMassG / (sum * flowMlPerMin * interval);
    try {
        concentrations.resize(heights.size());
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
    std::transform(heights.begin(), heights.end(), concentrations.begin(),
                   [perHeight](double h) { return h * perHeight; });
    return Status::Ok;
}

std::vector<double> GpcSlices::sample(const Trace& trace) const
{
    std::vector<double> values(times.size());
    std::transform(times.begin(), times.end(), values.begin(),
                   [&trace](double t) { return interpolate(trace, t); });
    return values;
}

} // namespace kw::proc
