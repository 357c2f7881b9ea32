#include "PeakDetector.h"

#include <algorithm>

namespace kw::proc {

namespace {

// Consecutive samples a slope condition must hold for before it counts; the smoothing already
// correlates neighbouring slopes, so a short run is enough to reject single-sample excursions.
constexpr int kConfirm = 3;

std::size_t argMin(const SmoothedSignal& s, std::size_t from, std::size_t to, std::size_t half)
{
    std::size_t best = from;
    double low = s.mean(from, half);
    for (std::size_t k = from + 1; k <= to; ++k) {
        const double v = s.mean(k, half);
        if (v < low) {
            low = v;
            best = k;
        }
    }
    return best;
}

std::size_t argMax(const SmoothedSignal& s, std::size_t from, std::size_t to, std::size_t half)
{
    std::size_t best = from;
    double high = s.mean(from, half);
    for (std::size_t k = from + 1; k <= to; ++k) {
        const double v = s.mean(k, half);
        if (v > high) {
            high = v;
            best = k;
        }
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
        Falling
    };
    const std::size_t n = signal.size();
    const auto& settings = schedule.detection();
    std::size_t segment = 0;
    State state = State::Idle;
    int up = 0, quiet = 0;
    Peak current;
    double drift = 0.0; // baseline slope before the current peak
    const double interval = signal.trace().interval;
    std::size_t earliest = 0; // bounds may not move back past the end of the previous peak

    auto closeAt = [&](std::size_t end, BoundKind kind) {
        current.end = end;
        current.endKind = kind;
        if (current.end > current.start)
            peaks.push_back(current);
        earliest = end;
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
        const double slope = i >= margin && i + margin < n ? signal.interiorSlope(i, d.smooth, d.span, scale)
                                                           : signal.slope(i, d.smooth, d.span);
        const double t = d.threshold;

        switch (state) {
        case State::Idle: {
            if (slope <= t || (anyInhibit && EventSchedule::find(schedule.inhibit(), i))) {
                up = 0;
                break;
            }
            if (++up < kConfirm)
                break;
            std::size_t start = i + 1 - kConfirm;
            // The baseline's own slope just before the rise: on a drifting baseline the tails end where
            // the slope reaches the drift, not zero.
            drift = 0.0;
            if (const std::size_t a = start > d.span ? start - d.span : 0; a > earliest + d.reach / 4) {
                const std::size_t lo = a > earliest + d.reach ? a - d.reach : earliest;
                drift = (signal.mean(a, d.smooth) - signal.mean(lo, d.smooth)) / (double(a - lo) * interval);
            }
            const double rising = std::min(0.0, drift);
            const std::size_t limit = start > d.reach ? start - d.reach : 0;
            while (start > earliest && start > limit && signal.slope(start - 1, d.smooth, d.span) > rising)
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
                    argMin(signal, previous.apex, std::max(previous.apex, i), d.smooth);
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
                    argMax(signal, i > d.span ? std::max(current.start, i - d.span) : current.start,
                           std::min(n - 1, i + d.span), d.smooth);
                state = State::Top;
            }
            break;
        case State::Top:
        case State::Falling:
            if (slope > t) {
                quiet = 0;
                if (++up >= kConfirm) {
                    // The next peak rises before this one came down: split at the valley between.
                    const std::size_t valley = argMin(signal, current.apex, i, d.smooth);
                    if (valley > current.apex) {
                        closeAt(valley, BoundKind::Drop);
                        current = Peak();
                        current.start = valley;
                        current.startKind = BoundKind::Drop;
                        state = State::Rising;
                    }
                    up = 0;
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
                const double falling = std::max(0.0, drift);
                while (end < limit && signal.slope(end + 1, d.smooth, d.span) < falling)
                    ++end;
                // Past the last falling slope a tail still carries area below the noise of the slope;
                // go on a little further, but not into the rise of a next peak.
                const std::size_t margin = std::min(n - 1, end + std::max(d.span, d.reach / 4));
                while (end < margin && signal.slope(end + 1, d.smooth, d.span) <= t)
                    ++end;
                closeAt(end, BoundKind::Baseline);
                state = State::Idle;
                quiet = 0;
                i = std::max(i, end);
            }
            break;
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
