#include "Integrator.h"

#include "BaselineBuilder.h"
#include "EventSchedule.h"
#include "PeakDetector.h"
#include "PeakMetrics.h"
#include "SmoothedSignal.h"

#include <cmath>
#include <new>

namespace kw::proc {

namespace {

// Riders are measured only once skimmed; those below the minimums go back into their parent.
bool dropSmallRiders(const EventSchedule& schedule, std::vector<Peak>& peaks)
{
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        const Peak& p = peaks[k];
        if (p.parent < 0 ||
            (p.area >= schedule.minAreaAt(p.apex) && p.height >= schedule.minHeightAt(p.apex)))
            continue;
        peaks.erase(peaks.begin() + std::ptrdiff_t(k));
        for (Peak& q : peaks)
            if (q.parent > int(k))
                --q.parent;
        return true;
    }
    return false;
}

} // namespace

Status Integrator::integrate(const Trace& trace, const IntegrationParams& params, std::vector<Peak>& peaks)
{
    peaks.clear();
    try {
        EventSchedule schedule;
        if (Status s = EventSchedule::build(trace, params, schedule); s != Status::Ok)
            return s;
        for (double v : trace.values)
            if (!std::isfinite(v))
                return Status::InvalidArgument;
        const SmoothedSignal signal(trace);
        PeakDetector::detect(signal, schedule, peaks);
        PeakDetector::applyDrops(schedule, peaks);
        BaselineBuilder::build(signal, schedule, peaks);
        do
            PeakMetrics::compute(trace, peaks);
        while (dropSmallRiders(schedule, peaks));
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        peaks.clear();
        return Status::OutOfMemory;
    }
}

} // namespace kw::proc
