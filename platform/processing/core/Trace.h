// One evenly sampled detector channel as the core sees it: a view, never a copy, of the chromatogram's
// values. Times are in the chromatogram's own unit (minutes in this system); areas come out in
// signal × that unit.
#pragma once

#include <cstddef>
#include <span>

namespace kw::proc {

struct Trace
{
    double startTime = 0.0;
    double interval = 0.0; // time between two samples, > 0
    std::span<const double> values;

    std::size_t size() const { return values.size(); }
    double timeAt(double index) const { return startTime + index * interval; }
    // Nearest sample to a time, clamped to the trace.
    std::size_t indexAt(double time) const;
    double endTime() const { return values.empty() ? startTime : timeAt(double(values.size() - 1)); }
};

} // namespace kw::proc
