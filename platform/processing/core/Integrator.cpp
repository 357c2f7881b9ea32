#include "Integrator.h"

#include "BaselineBuilder.h"
#include "EventSchedule.h"
#include "PeakDetector.h"
#include "PeakMetrics.h"
#include "SmoothedSignal.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kw::proc {

namespace {

// Riders are measured only once skimmed; those below the minimums go back into their parent, all at
// once since a rider's own results do not depend on the others.
bool dropSmallRiders(const EventSchedule& schedule, std::vector<Peak>& peaks)
{
    auto small = [&](const Peak& p) {
        return p.parent >= 0 &&
               (p.area < schedule.minAreaAt(p.apex) || p.height < schedule.minHeightAt(p.apex));
    };
    if (std::none_of(peaks.begin(), peaks.end(), small))
        return false;
    std::vector<int> index(peaks.size(), -1);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < peaks.size(); ++k)
        if (!small(peaks[k]))
            index[k] = int(kept++);
    std::size_t to = 0;
    for (std::size_t k = 0; k < peaks.size(); ++k)
        if (index[k] >= 0) {
            peaks[to] = peaks[k];
            if (peaks[to].parent >= 0)
                peaks[to].parent = index[std::size_t(peaks[to].parent)];
            ++to;
        }
    peaks.resize(kept);
    return true;
}

} // namespace

Status Integrator::integrate(const Trace& trace, const IntegrationParams& params, std::vector<Peak>& peaks)
{
    peaks.clear();
    try {
        EventSchedule schedule;
        if (Status s = EventSchedule::build(trace, params, schedule); s != Status::Ok)
            return s;
        const SmoothedSignal signal(trace);
        // A finite running sum vouches for every sample at no extra pass; the samples themselves are
        // looked at only when it is not, since finite samples may still overflow it.
        if (!std::isfinite(signal.total()) &&
            !std::all_of(trace.values.begin(), trace.values.end(), [](double v) { return std::isfinite(v); }))
            return Status::InvalidArgument;
        PeakDetector::detect(signal, schedule, peaks);
        PeakDetector::applyDrops(schedule, peaks);
        BaselineBuilder::build(signal, schedule, peaks);
        PeakMetrics::compute(trace, peaks);
        if (dropSmallRiders(schedule, peaks))
            PeakMetrics::compute(trace, peaks);
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        peaks.clear();
        return Status::OutOfMemory;
    }
}

} // namespace kw::proc
