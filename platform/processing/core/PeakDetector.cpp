#include "PeakDetector.h"

#include <algorithm>

namespace kw::proc {

namespace {

// Consecutive samples a slope condition must hold for before it counts; the smoothing already
// correlates neighbouring slopes, so a short run is enough to reject single-sample excursions.
constexpr int kConfirm = 3;

// The sample between from and to where the moving mean is highest (sign +1) or lowest (sign −1): cheap
// over a long stretch, good enough for an apex that PeakMetrics measures again on the samples.
std::size_t extremum(const SmoothedSignal& s, std::size_t from, std::size_t to, std::size_t half, double sign)
{
    std::size_t best = from;
    double top = sign * s.mean(from, half);
    for (std::size_t k = from + 1; k <= to; ++k)
        if (const double v = sign * s.mean(k, half); v > top) {
            top = v;
            best = k;
        }
    return best;
}

// The valley between from and to on the local parabola. A moving mean shifts the bottom of an
// asymmetric valley towards its flatter side, which moves the drop line and the split of the area, so
// the mean's lowest point is only the place to look around.
std::size_t valleyBetween(const SmoothedSignal& s, std::size_t from, std::size_t to, std::size_t half)
{
    const std::size_t rough = extremum(s, from, to, half, -1.0);
    const std::size_t lo = rough > from + half ? rough - half : from;
    const std::size_t hi = std::min(to, rough + half);
    std::size_t best = rough;
    double low = s.level(rough, half);
    for (std::size_t k = lo; k <= hi; ++k)
        if (const double v = s.level(k, half); v < low) {
            low = v;
            best = k;
        }
    return best;
}

} // namespace

void PeakDetector::detect(const SmoothedSignal& signal, const EventSchedule& schedule,
                          std::vector<Peak>& peaks)
{
    enum class State
    {
        Idle,
        Rising,
        Top,
        Falling,
        Dip, // the signal went below the baseline; ends when it is back
    };
    const std::size_t n = signal.size();
    const auto& settings = schedule.detection();
    std::size_t segment = 0;
    State state = State::Idle;
    int up = 0, down = 0, quiet = 0;
    Peak current;
    double drift = 0.0; // baseline slope before the current peak or dip
    const double interval = signal.trace().interval;
    std::size_t earliest = 0; // bounds may not move back past the end of the previous peak or dip
    // The baseline a dip left, as a level at a sample and the drift, and whether the signal has turned
    // back up towards it.
    std::size_t dipFrom = 0;
    double dipLevel = 0.0;
    bool recovering = false;

    auto closeAt = [&](std::size_t end, BoundKind kind) {
        current.end = end;
        current.endKind = kind;
        if (current.end > current.start)
            peaks.push_back(current);
        earliest = end;
    };
    // The baseline's own slope before a sample, over a peak width back to the previous peak at most.
    auto driftBefore = [&](std::size_t at, const EventSchedule::Detection& d) {
        const std::size_t a = at > d.span ? at - d.span : 0;
        if (a <= earliest + d.reach / 4)
            return 0.0;
        const std::size_t lo = a > earliest + d.reach ? a - d.reach : earliest;
        return (signal.mean(a, d.smooth) - signal.mean(lo, d.smooth)) / (double(a - lo) * interval);
    };
    auto enterDip = [&](std::size_t from, double level, bool turned) {
        state = State::Dip;
        dipFrom = from;
        dipLevel = level;
        recovering = turned;
        up = down = quiet = 0;
    };

    const bool anyInhibit = !schedule.inhibit().empty();
    double scale = signal.slopeScale(settings[0].smooth, settings[0].span);
    std::size_t nextSegment = settings.size() > 1 ? settings[1].from : n;
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= nextSegment) {
            while (segment + 1 < settings.size() && settings[segment + 1].from <= i)
                ++segment;
            nextSegment = segment + 1 < settings.size() ? settings[segment + 1].from : n;
            scale = signal.slopeScale(settings[segment].smooth, settings[segment].span);
        }
        const EventSchedule::Detection& d = settings[segment];
        const std::size_t margin = d.span + d.smooth + 1;
        const bool interior = i >= margin && i + margin < n;
        const double t = d.threshold;
        if (interior && !(state == State::Idle && anyInhibit)) {
            // Most samples change nothing but the counts: quiet baseline, a steady rise, a steady fall,
            // a flat top. Run through them in a tight loop, leaving the counts as the states below would.
            const std::size_t stop = std::min(nextSegment, n - margin);
            auto runWhile = [&](auto keep) {
                std::size_t j = i;
                while (j < stop && keep(signal.interiorSlope(j, d.smooth, d.span, scale)))
                    ++j;
                return j;
            };
            auto level = [t](double s) { return s >= -t && s <= t; };
            std::size_t next = i;
            switch (state) {
            case State::Idle:
                next = runWhile(level);
                if (next > i)
                    up = down = 0;
                break;
            case State::Rising:
                next = runWhile([](double s) { return s > 0.0; });
                break;
            case State::Top:
                next = runWhile(level);
                if (next > i)
                    up = 0;
                break;
            case State::Falling:
                next = runWhile([t](double s) { return s < -t; });
                if (next > i)
                    up = quiet = 0;
                break;
            case State::Dip:
                break;
            }
            if (next > i) {
                i = next - 1;
                continue;
            }
        }
        const double slope =
            interior ? signal.interiorSlope(i, d.smooth, d.span, scale) : signal.slope(i, d.smooth, d.span);

        switch (state) {
        case State::Idle: {
            if (anyInhibit && EventSchedule::find(schedule.inhibit(), i)) {
                up = down = 0;
                break;
            }
            if (slope < -t) {
                // A fall from the baseline is a dip (refractive-index and conductivity detectors show
                // them): not a peak, and the rise out of it starts none.
                up = 0;
                if (++down >= kConfirm) {
                    const std::size_t from = i + 1 - kConfirm;
                    drift = driftBefore(from, d);
                    if (slope < drift - t) {
                        const std::size_t at = std::max(earliest, from > d.span ? from - d.span : 0);
                        enterDip(at, signal.mean(at, d.smooth), false);
                    }
                    down = 0;
                }
                break;
            }
            down = 0;
            if (slope <= t) {
                up = 0;
                break;
            }
            if (++up < kConfirm)
                break;
            std::size_t start = i + 1 - kConfirm;
            // Back along the front while it is steeper than the baseline before it: on a drifting
            // baseline the front ends where the slope reaches the drift, not zero.
            drift = driftBefore(start, d);
            const std::size_t limit = start > d.reach ? start - d.reach : 0;
            while (start > earliest && start > limit && signal.slope(start - 1, d.smooth, d.span) > drift)
                --start;
            // One slope span more: the slope is an average over that span, so the rise began before it.
            start = std::max(earliest, start > d.span ? start - d.span : 0);
            current = Peak();
            current.start = start;
            current.startKind = BoundKind::Baseline;
            // A peak that rises out of the tail of the previous one shares its valley.
            if (!peaks.empty() && peaks.back().end + 1 >= start &&
                peaks.back().endKind == BoundKind::Baseline) {
                Peak& previous = peaks.back();
                const std::size_t valley =
                    valleyBetween(signal, previous.apex, std::max(previous.apex, i), d.smooth);
                previous.end = valley;
                previous.endKind = BoundKind::Drop;
                current.start = valley;
                current.startKind = BoundKind::Drop;
            }
            state = State::Rising;
            up = quiet = 0;
            break;
        }
        case State::Rising:
            if (slope <= 0.0) {
                current.apex =
                    extremum(signal, i > d.span ? std::max(current.start, i - d.span) : current.start,
                             std::min(n - 1, i + d.span), d.smooth, 1.0);
                state = State::Top;
            }
            break;
        case State::Top:
        case State::Falling:
            if (slope > t) {
                quiet = 0;
                if (++up < kConfirm)
                    break;
                up = 0;
                const std::size_t valley = valleyBetween(signal, current.apex, i, d.smooth);
                const double floor = signal.level(valley, d.smooth);
                const double base =
                    signal.mean(current.start, d.smooth) + drift * double(valley - current.start) * interval;
                if (floor < base - d.step) {
                    // The tail went on below the baseline: the peak ends where it crossed it, and what
                    // rises now is the way back out of a dip.
                    std::size_t end = current.apex;
                    while (end < valley &&
                           signal.mean(end, d.smooth) > signal.mean(current.start, d.smooth) +
                                                            drift * double(end - current.start) * interval)
                        ++end;
                    closeAt(end, BoundKind::Baseline);
                    enterDip(current.start, signal.mean(current.start, d.smooth), true);
                } else if (state == State::Top && signal.level(current.apex, d.smooth) - floor < d.step) {
                    // It rose and never came down: a step of the baseline, not a peak. What rises now
                    // starts afresh after it.
                    earliest = valley;
                    state = State::Idle;
                } else if (valley > current.apex) {
                    // The next peak rises before this one came down: split at the valley between.
                    closeAt(valley, BoundKind::Drop);
                    current = Peak();
                    current.start = valley;
                    current.startKind = BoundKind::Drop;
                    state = State::Rising;
                }
                break;
            }
            up = 0;
            if (slope < -t) {
                state = State::Falling;
                quiet = 0;
            } else if (state == State::Falling && ++quiet >= kConfirm) {
                std::size_t end = i + 1 - kConfirm;
                const std::size_t limit = std::min(n - 1, end + d.reach);
                // Out along the tail while it falls more steeply than the baseline around the peak: the
                // lower of the drift before it and the slope from here to a peak width on, so that a
                // baseline that starts falling after the peak does not draw the end out with it.
                const double after = (signal.mean(limit, d.smooth) - signal.mean(end, d.smooth)) /
                                     (double(std::max<std::size_t>(1, limit - end)) * interval);
                const double falling = std::min(drift, after);
                while (end < limit && signal.slope(end + 1, d.smooth, d.span) < falling)
                    ++end;
                // Past the last falling slope a tail still carries area below the noise of the slope;
                // go on a little further, but not into the rise of a next peak.
                const std::size_t reachOn = std::min(n - 1, end + std::max(d.span, d.reach / 4));
                while (end < reachOn && signal.slope(end + 1, d.smooth, d.span) <= t)
                    ++end;
                closeAt(end, BoundKind::Baseline);
                state = State::Idle;
                quiet = 0;
                i = std::max(i, end);
            }
            break;
        case State::Dip: {
            const double base = dipLevel + drift * (double(i) - double(dipFrom)) * interval;
            recovering = recovering || slope > t;
            quiet = recovering && std::abs(slope) <= t ? quiet + 1 : 0;
            // Over once the way back up levels off (the baseline may have moved), or once the signal
            // climbs clearly above the baseline: a peak that rises out of the dip starts where the
            // signal crossed it.
            const bool above = recovering && signal.mean(i, d.smooth) > base + d.step;
            if (quiet >= kConfirm || above) {
                std::size_t from = i;
                while (above && from > dipFrom &&
                       signal.mean(from - 1, d.smooth) >= base - drift * double(i - from + 1) * interval)
                    --from;
                state = State::Idle;
                earliest = from;
                up = down = quiet = 0;
            }
            break;
        }
        }
    }
    if (state == State::Top || state == State::Falling)
        closeAt(n - 1, BoundKind::Baseline);
}

void PeakDetector::applyDrops(const EventSchedule& schedule, std::vector<Peak>& peaks)
{
    for (std::size_t drop : schedule.drops()) {
        for (std::size_t k = 0; k < peaks.size(); ++k) {
            Peak& p = peaks[k];
            if (drop <= p.start || drop >= p.end)
                continue;
            Peak tail = p;
            tail.start = drop;
            tail.startKind = BoundKind::Drop;
            tail.apex = std::max(p.apex, drop);
            p.end = drop;
            p.endKind = BoundKind::Drop;
            p.apex = std::min(p.apex, drop);
            peaks.insert(peaks.begin() + std::ptrdiff_t(k) + 1, tail);
            break;
        }
    }
}

} // namespace kw::proc
