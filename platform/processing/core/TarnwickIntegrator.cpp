/*
 * Finds peaks where the curvature of a smoothed trace is strongly negative, then gives them
 * bounds, baselines and metrics. integrate runs the steps in a fixed order over one shared peak
 * list: tarnwickDetect fills it in time order, tarnwickBaselines reads the shared valleys from it,
 * and only then do the window and the minimums remove entries. Smoothed means decide where peaks
 * begin and end, while apexes and baseline heights are read from the raw samples. curvatureNoise
 * uses the same spans as detection, so its result can be compared with the threshold.
 */
#include "TarnwickIntegrator.h"

#include "PeakMetrics.h"
#include "SmoothedSignal.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kw::proc {

namespace {

struct TarnwickSpans
{
    std::size_t half = 1; // smoothing, ± samples
    std::size_t span = 1; // curvature, samples either side
};

TarnwickSpans tarnwickSpans(const Trace& trace, double peakWidth)
{
    // With peakWidth 0.5 and interval 0.01 this is 50 samples, which truncates to half 6 and span
    // 12. Narrow peaks fall back to 1, since a span of 0 would make the curvature scale a division
    // by zero.
    const double samples = peakWidth / trace.interval;
    return {std::max<std::size_t>(1, std::size_t(samples / 8.0)),
            std::max<std::size_t>(1, std::size_t(samples / 4.0))};
}

// Walks from the apex over the top of the smoothed signal (the sample apex may lie a little before or
// after it) and then down the flank while the smoothed signal keeps falling; the sample where it stops.
std::size_t tarnwickBound(const SmoothedSignal& s, std::size_t apex, std::size_t half, bool forwards)
{
    std::size_t i = apex;
    const std::size_t last = s.size() - 1;
    // Equal neighbouring means end neither phase, so flat stretches are crossed. The climb stops
    // before the first drop in the mean, the descent before the first rise, and both stop at the
    // trace's end.
    auto step = [&](bool rising) {
        while (forwards ? i < last : i > 0) {
            const std::size_t next = forwards ? i + 1 : i - 1;
            const double change = s.mean(next, half) - s.mean(i, half);
            if (rising ? change < 0.0 : change > 0.0)
                break;
            i = next;
        }
    };
    step(true);
    step(false);
    return i;
}

void tarnwickDetect(const SmoothedSignal& s, const TarnwickParams& p, const TarnwickSpans& sp,
                    std::vector<Peak>& peaks)
{
    const Trace& trace = s.trace();
    // Turns the second difference of the means into signal per time unit squared, the unit of the
    // threshold.
    const double scale = 1.0 / std::pow(double(sp.span) * trace.interval, 2);
    const std::size_t n = s.size();
    // Starting at span and stopping while i + span < n keeps k - span and k + span inside the
    // trace; the indices are unsigned and would wrap below zero.
    std::size_t i = sp.span;
    while (i + sp.span < n) {
        auto curvature = [&](std::size_t k) {
            return (s.mean(k + sp.span, sp.half) - 2 * s.mean(k, sp.half) + s.mean(k - sp.span, sp.half)) *
                   scale;
        };
        if (curvature(i) >= -p.threshold) {
            ++i;
            continue;
        }
        std::size_t apex = i;
        // Follows the core to its end and keeps the highest raw sample; on a tie the earlier one
        // stays the apex.
        for (; i + sp.span < n && curvature(i) < -p.threshold; ++i)
            if (trace.values[i] > trace.values[apex])
                apex = i;
        Peak peak;
        peak.apex = apex;
        peak.start = tarnwickBound(s, apex, sp.half, false);
        peak.end = tarnwickBound(s, apex, sp.half, true);
        // Two walks into one valley may stop a few samples apart on noise: the peaks share it.
        if (!peaks.empty() && peak.start <= peaks.back().end + sp.half)
            peak.start = peaks.back().end;
        // Moving the start to the previous end, or an apex at the trace's edge, can leave no room
        // on one side; such a peak is not stored.
        if (peak.end > peak.start && peak.apex > peak.start && peak.apex < peak.end)
            peaks.push_back(peak);
        // Resumes at the peak's end so its flank is not detected again, and never steps back when
        // the core ran beyond that end.
        i = std::max(i, peak.end);
    }
}

void tarnwickBaselines(const Trace& trace, int algorithm, std::vector<Peak>& peaks)
{
    std::size_t first = 0;
    while (first < peaks.size()) {
        std::size_t last = first;
        // Exact equality is enough because tarnwickDetect copies the previous end into the start
        // of a touching peak.
        while (last + 1 < peaks.size() && peaks[last + 1].start == peaks[last].end)
            ++last;
        const double from = trace.values[peaks[first].start], to = trace.values[peaks[last].end];
        for (std::size_t k = first; k <= last; ++k) {
            Peak& p = peaks[k];
            const bool startShared = k > first, endShared = k < last;
            // Each peak stands on the raw signal at its own two bounds, so a shared valley gives
            // both neighbours the same baseline height.
            if (algorithm == 1) {
                p.baselineStart = trace.values[p.start];
                p.baselineEnd = trace.values[p.end];
                p.startKind = startShared ? BoundKind::ValleyBaseline : BoundKind::Baseline;
                p.endKind = endShared ? BoundKind::ValleyBaseline : BoundKind::Baseline;
                continue;
            }
            const double width = double(peaks[last].end - peaks[first].start);
            auto at = [&](std::size_t index) {
                // A cluster from sample 100 to 300 with signal 2 and 6 at its ends has its
                // baseline at 2 + 4 * 50 / 200 = 3 in a valley at sample 150. The width is above
                // zero because every stored peak ends after it starts.
                return from + (to - from) * double(index - peaks[first].start) / width;
            };
            p.baselineStart = at(p.start);
            p.baselineEnd = at(p.end);
            p.startKind = startShared ? BoundKind::Drop : BoundKind::Baseline;
            p.endKind = endShared ? BoundKind::Drop : BoundKind::Baseline;
        }
        first = last + 1;
    }
}

void tarnwickKeepWindow(const Trace& trace, const TarnwickParams& p, std::vector<Peak>& peaks)
{
    if (p.windowEnd <= p.windowStart)
        return;
    // Runs after the baselines are drawn, so a peak outside the window still shapes the cluster
    // baseline of its neighbours inside it.
    std::erase_if(peaks, [&](const Peak& peak) {
        const double t = trace.timeAt(double(peak.apex));
        return t < p.windowStart || t > p.windowEnd;
    });
}

} // namespace

double TarnwickIntegrator::curvatureNoise(const Trace& trace, double peakWidth, double noise)
{
    const TarnwickSpans spans = tarnwickSpans(trace, peakWidth);
    // Three means of 2h+1 samples each, weighted 1, -2, 1: variance 6 σ² / (2h+1).
    const double mean = noise / std::sqrt(double(2 * spans.half + 1));
    const double step = double(spans.span) * trace.interval;
    // With half 6, span 12, interval 0.01 and noise 1, the mean's deviation is 1 / sqrt(13) =
    // 0.277 and the result sqrt(6) * 0.277 / 0.0144, about 47.
    return std::sqrt(6.0) * mean / (step * step);
}

Status TarnwickIntegrator::integrate(const Trace& trace, const TarnwickParams& params, int algorithm,
                                     std::vector<Peak>& peaks)
{
    peaks.clear();
    // The negated comparisons reject NaN along with zero and negative values.
    if ((algorithm != 1 && algorithm != 2) || !(params.peakWidth > 0.0) || !(params.threshold > 0.0) ||
        !(trace.interval > 0.0))
        return Status::InvalidArgument;
    try {
        const SmoothedSignal signal(trace);
        // NaN fails every comparison, so the walk in tarnwickBound would run straight past it.
        if (!std::all_of(trace.values.begin(), trace.values.end(), [](double v) { return std::isfinite(v); }))
            return Status::InvalidArgument;
        const TarnwickSpans spans = tarnwickSpans(trace, params.peakWidth);
        // Leaves at least three positions where the curvature can be taken; a span of 12 needs 27
        // samples. It also keeps s.size() - 1 in tarnwickBound from wrapping.
        if (trace.size() < 2 * spans.span + 3)
            return Status::TooFewPoints;
        tarnwickDetect(signal, params, spans, peaks);
        tarnwickBaselines(trace, algorithm, peaks);
        tarnwickKeepWindow(trace, params, peaks);
        // Area and height must exist before the minimums can be tested. When that test drops
        // peaks, the metrics are computed again over those that remain, but the baselines are not
        // redrawn.
        PeakMetrics::compute(trace, peaks);
        const std::size_t before = peaks.size();
        std::erase_if(peaks,
                      [&](const Peak& p) { return p.area < params.minArea || p.height < params.minHeight; });
        if (peaks.size() != before)
            PeakMetrics::compute(trace, peaks);
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        peaks.clear();
        return Status::OutOfMemory;
    }
}

} // namespace kw::proc
