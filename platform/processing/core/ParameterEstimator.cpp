#include "ParameterEstimator.h"

#include "EventSchedule.h"
#include "Integrator.h"
#include "SmoothedSignal.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace kw::proc {

namespace {

// A peak counts when it stands ten times its peak-to-peak noise above the baseline (S/N 10, with the
// peak-to-peak noise about six standard deviations).
constexpr double kSignificant = 30.0;
// The threshold lies this many standard deviations of the smoothed slope above its median: far enough
// that the noise does not start a peak anywhere along a long run.
constexpr double kSlopeDeviations = 8.0;
constexpr std::size_t kFewestSamples = 64;

// Median and standard deviation (from the median absolute deviation) of values, which are reordered.
std::pair<double, double> robustSpread(std::vector<double>& values)
{
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    const double median = *middle;
    for (double& v : values)
        v = std::abs(v - median);
    std::nth_element(values.begin(), middle, values.end());
    return {median, 1.4826 * *middle};
}

// Each sample's residual about the straight line through its two neighbours: the baseline's own scatter,
// hardly touched by peaks many samples wide. For white noise its variance is 1.5 σ².
double noiseOf(const Trace& trace)
{
    std::vector<double> residuals;
    residuals.reserve(trace.size());
    for (std::size_t k = 1; k + 1 < trace.size(); ++k)
        residuals.push_back(trace.values[k] - 0.5 * (trace.values[k - 1] + trace.values[k + 1]));
    return robustSpread(residuals).second / std::sqrt(1.5);
}

// The slope threshold for a peak width: the spread of the smoothed slope detection will see along the
// baseline (outside the peaks found so far), with the baseline's drift, its median slope, on top.
double thresholdFor(const Trace& trace, double width, const std::vector<Peak>& peaks)
{
    IntegrationParams params;
    params.peakWidth = width;
    EventSchedule schedule;
    if (EventSchedule::build(trace, params, schedule) != Status::Ok)
        return 0.0;
    const EventSchedule::Detection& d = schedule.detection().front();
    const SmoothedSignal signal(trace);
    const double scale = signal.slopeScale(d.smooth, d.span);
    const std::size_t margin = d.span + d.smooth + 1;
    std::vector<double> slopes;
    auto peak = peaks.begin();
    for (std::size_t k = margin; k + margin < trace.size(); ++k) {
        while (peak != peaks.end() && peak->end + margin < k)
            ++peak;
        if (peak == peaks.end() || k + margin < peak->start)
            slopes.push_back(signal.interiorSlope(k, d.smooth, d.span, scale));
    }
    if (slopes.empty())
        return 0.0;
    const auto [median, deviation] = robustSpread(slopes);
    return kSlopeDeviations * deviation + 2.0 * std::abs(median);
}

// The significant peaks detection finds with a width and threshold, and the base width of the narrowest.
struct Survey
{
    std::vector<Peak> peaks;
    double narrowest = 0.0; // 0 when there is no significant peak
    int significant = 0;
};

Survey survey(const Trace& trace, double width, double threshold, double noise)
{
    IntegrationParams params;
    params.peakWidth = width;
    params.threshold = threshold;
    params.minHeight = kSignificant * noise;
    Survey out;
    if (Integrator::integrate(trace, params, out.peaks) != Status::Ok)
        return out;
    for (const Peak& p : out.peaks)
        if (p.parent < 0 && p.widthBase > 0.0 && p.height >= kSignificant * noise) {
            ++out.significant;
            out.narrowest = out.narrowest > 0.0 ? std::min(out.narrowest, p.widthBase) : p.widthBase;
        }
    return out;
}

} // namespace

Status ParameterEstimator::estimate(const Trace& trace, double fromTime, double toTime,
                                    ParameterEstimate& out)
{
    out = ParameterEstimate();
    if (!std::isfinite(fromTime) || !std::isfinite(toTime) || !(fromTime < toTime) ||
        !(trace.interval > 0.0) || !std::isfinite(trace.startTime))
        return Status::InvalidArgument;
    if (trace.values.empty() || toTime < trace.startTime || fromTime > trace.endTime())
        return Status::TimeOutOfRange;
    const std::size_t from = trace.indexAt(fromTime), to = trace.indexAt(toTime);
    if (to - from + 1 < kFewestSamples)
        return Status::TooFewPoints;
    for (std::size_t k = from; k <= to; ++k)
        if (!std::isfinite(trace.values[k]))
            return Status::InvalidArgument;
    try {
        const Trace part{trace.timeAt(double(from)), trace.interval,
                         trace.values.subspan(from, to - from + 1)};
        out.noise = noiseOf(part);
        // Start narrow, where no peak is smoothed away, and settle on the width the narrowest peak has
        // when detection is tuned to it; the threshold follows the width, measured away from the peaks.
        double width = double(kFewestSamples / 2) * trace.interval;
        std::vector<Peak> peaks;
        double threshold = thresholdFor(part, width, peaks);
        for (int round = 0; round < 3; ++round) {
            Survey found = survey(part, width, threshold, out.noise);
            if (!(found.narrowest > 0.0) || found.narrowest >= part.endTime() - part.startTime)
                break;
            const bool settled = std::abs(found.narrowest - width) < 0.05 * width;
            width = out.peakWidth = found.narrowest;
            out.peaks = found.significant;
            peaks = std::move(found.peaks);
            threshold = thresholdFor(part, width, peaks);
            if (settled)
                break;
        }
        out.threshold = threshold;
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        out = ParameterEstimate();
        return Status::OutOfMemory;
    }
}

} // namespace kw::proc
