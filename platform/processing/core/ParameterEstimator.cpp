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

constexpr std::size_t kFewestSamples = 64;
// The stretches the noise is judged on, and the part of them, the quietest, it is taken from: a run
// busy with peaks still has a quarter of its stretches on the baseline or on wide, gently curved peaks.
constexpr std::size_t kStretch = 64;
constexpr double kQuietShare = 0.25;
// The quietest quarter of stretches of pure noise scatter this much less than the noise itself: the
// root mean square of 64 neighbouring residuals, which share samples, spreads by about 13 %.
constexpr double kQuietBias = 0.915;
// The threshold lies this many standard deviations of the smoothed slope above the baseline's drift: far
// enough that noise does not start a peak anywhere along a long run.
constexpr double kSlopeDeviations = 8.0;
// A peak counts for the width when it stands S/N 5 above the noise (S/N = 2H / h, with the peak-to-peak
// noise h about six standard deviations).
constexpr double kSignificant = 15.0;
// The base width of a Gaussian (between its inflection tangents, 4σ) from its half-height width (2.355σ):
// the half-height width is what a noisy peak still shows reliably.
constexpr double kBasePerHalfWidth = 4.0 / 2.3548;
// The narrowest width a peak of its own spans, in samples at half height.
constexpr double kFewestHalfWidthSamples = 3.0;

// The value at share (0..1) of the values, which are reordered.
double quantile(std::vector<double>& values, double share)
{
    const auto at = values.begin() + std::ptrdiff_t(share * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

struct Baseline
{
    double noise = 0.0; // standard deviation about the local baseline
    double drift = 0.0; // typical slope, signal per time unit
};

// The noise from the quietest stretches: each sample's residual about the straight line through its two
// neighbours (variance 1.5 σ² for white noise, hardly touched by peaks many samples wide), as a root mean
// square over each stretch. Counts of a detector that steps by whole units scatter by at least a step
// over √12, even where a stretch shows none. The drift is the median stretch's slope.
Baseline quietBaseline(const Trace& trace)
{
    const auto& y = trace.values;
    std::vector<double> scatter, slopes;
    double step = INFINITY;
    for (std::size_t from = 1; from + kStretch + 1 <= y.size(); from += kStretch) {
        double squares = 0.0;
        for (std::size_t k = from; k < from + kStretch; ++k) {
            const double r = y[k] - 0.5 * (y[k - 1] + y[k + 1]);
            squares += r * r;
            if (const double d = std::abs(y[k] - y[k - 1]); d > 0.0)
                step = std::min(step, d);
        }
        scatter.push_back(std::sqrt(squares / (1.5 * double(kStretch))));
        slopes.push_back((y[from + kStretch - 1] - y[from]) / (double(kStretch - 1) * trace.interval));
    }
    Baseline b;
    if (scatter.empty())
        return b;
    b.noise = quantile(scatter, kQuietShare) / kQuietBias;
    if (std::isfinite(step))
        b.noise = std::max(b.noise, step / std::sqrt(12.0));
    b.drift = quantile(slopes, 0.5);
    return b;
}

// The standard deviation of the smoothed slope detection sees for white noise of the given level: the
// difference of two means of 2h + 1 samples, 2·span samples apart.
double slopeNoise(const Trace& trace, double width, double noise)
{
    IntegrationParams params;
    params.peakWidth = width;
    EventSchedule schedule;
    if (EventSchedule::build(trace, params, schedule) != Status::Ok)
        return INFINITY;
    const EventSchedule::Detection& d = schedule.detection().front();
    return noise * std::sqrt(2.0 / double(2 * d.smooth + 1)) / (double(2 * d.span) * trace.interval);
}

// The same measured on the smoothed slope away from the peaks found, which also covers noise that is not
// white (a detector's own filter correlates neighbouring samples).
double measuredSlopeNoise(const Trace& trace, double width, const std::vector<Peak>& peaks)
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
    if (slopes.size() < kFewestSamples)
        return 0.0;
    const double median = quantile(slopes, 0.5);
    for (double& s : slopes)
        s = std::abs(s - median);
    return 1.4826 * quantile(slopes, 0.5);
}

double thresholdFor(const Trace& trace, double width, const Baseline& b, const std::vector<Peak>& peaks)
{
    const double spread =
        std::max(slopeNoise(trace, width, b.noise), measuredSlopeNoise(trace, width, peaks));
    return kSlopeDeviations * spread + 2.0 * std::abs(b.drift);
}

// The significant peaks detection finds with a width and threshold, and the base width of the narrowest
// (0 when there is none).
struct Survey
{
    std::vector<Peak> peaks;
    double narrowest = 0.0;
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
    double narrowest = INFINITY;
    for (const Peak& p : out.peaks) {
        if (p.parent >= 0 || !(p.height >= kSignificant * noise) ||
            !(p.widthHalf >= kFewestHalfWidthSamples * trace.interval))
            continue;
        ++out.significant;
        narrowest = std::min(narrowest, kBasePerHalfWidth * p.widthHalf);
    }
    out.narrowest = std::isfinite(narrowest) ? narrowest : 0.0;
    return out;
}

// The widths a first look tries, from a few samples to a quarter of the part, each twice the last: a
// peak shows against the noise-based threshold at a width near its own.
std::vector<double> ladder(const Trace& trace)
{
    std::vector<double> widths;
    for (double w = 16.0 * trace.interval; w <= 0.25 * double(trace.size()) * trace.interval; w *= 2.0)
        widths.push_back(w);
    return widths;
}

} // namespace

Status ParameterEstimator::estimate(const Trace& trace, double fromTime, double toTime,
                                    ParameterEstimate& out, double thresholdWidth)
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
        const Baseline baseline = quietBaseline(part);
        // Values so far apart that their differences overflow leave nothing to measure.
        if (!std::isfinite(baseline.noise) || !std::isfinite(baseline.drift))
            return Status::InvalidArgument;
        out.noise = baseline.noise;
        // A first look at every width with a threshold from the noise alone; then once more at the width
        // of the narrowest peak found, with the threshold measured away from its peaks.
        const std::vector<double> widths = ladder(part);
        Survey first;
        for (double w : widths) {
            Survey found = survey(part, w, thresholdFor(part, w, baseline, {}), out.noise);
            if (found.narrowest > 0.0 && (first.narrowest == 0.0 || found.narrowest < first.narrowest))
                first = std::move(found);
        }
        double width = first.narrowest;
        if (width == 0.0) {
            const double at = thresholdWidth > 0.0 ? thresholdWidth : widths.empty() ? width : widths.front();
            out.threshold = thresholdFor(part, at, baseline, {});
            return Status::Ok;
        }
        const Survey found = survey(part, width, thresholdFor(part, width, baseline, first.peaks), out.noise);
        if (found.narrowest > 0.0)
            width = found.narrowest;
        out.peakWidth = width;
        out.peaks = found.significant;
        out.threshold =
            thresholdFor(part, thresholdWidth > 0.0 ? thresholdWidth : width, baseline, found.peaks);
        return std::isfinite(out.threshold) ? Status::Ok : Status::InvalidArgument;
    } catch (const std::bad_alloc&) {
        out = ParameterEstimate();
        return Status::OutOfMemory;
    }
}

} // namespace kw::proc
