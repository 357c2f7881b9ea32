#include "PeakDetector.h"

#include <algorithm>
#include <cmath>

namespace kw::proc {

namespace {

// Consecutive samples a slope condition must hold for before it counts; the smoothing already
// correlates neighbouring slopes, so a short run is enough to reject single-sample excursions.
constexpr int kConfirm = 3;
// How far below the baseline, as a part of the peak's height, a tail must fall to end in a dip.
constexpr double kDipDepth = 0.1;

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
    return lowestParabola(s.trace(), lo, hi, half);
}

// Where the tail of a peak was flattest before a notch cut into it, or 0 for a valley between two
// peaks. Going back from the valley, the slope falls to the notch's steepest fall, rises to the tail's
// own slope and falls again, well past that, towards the peak's steepest fall; between two peaks it
// only falls to the first one's steepest fall and rises to its apex.
std::size_t notchStart(const SmoothedSignal& s, const EventSchedule::Detection& d, std::size_t apex,
                       std::size_t valley)
{
    double low = INFINITY, high = -INFINITY;
    std::size_t flattest = 0;
    for (std::size_t k = valley; k > apex; --k) {
        const double slope = s.slope(k, d.smooth, d.span);
        if (flattest == 0) {
            low = std::min(low, slope);
            if (slope > low + d.threshold) {
                high = slope;
                flattest = k;
            }
        } else if (slope > high) {
            high = slope;
            flattest = k;
        } else if (slope < high - std::max(d.threshold, 0.1 * (high - low))) {
            return flattest;
        }
    }
    return 0;
}

bool joinedAt(const Peak& a, const Peak& b)
{
    return a.end == b.start && a.endKind == BoundKind::Drop && b.startKind == BoundKind::Drop;
}

// The members of the last cluster (the last peaks, joined by drop lines) that rose and never came down,
// removed: a rise is a step of the baseline when the signal stays above half of it from its top to two
// peak widths past the cluster's end. A real peak comes down at its own tail, at the cluster's end, or
// soon after where a shoulder held the end up. Only a cluster that ends above its own start can hold a
// step, so the walk over the cluster is made for those alone.
void dropSteps(const SmoothedSignal& signal, const EventSchedule::Detection& d, std::vector<Peak>& peaks)
{
    std::size_t first = peaks.size() - 1;
    while (first > 0 && joinedAt(peaks[first - 1], peaks[first]))
        --first;
    const std::size_t half = d.smooth;
    const double step = d.step;
    const std::size_t end = peaks.back().end;
    double lowestStart = INFINITY;
    for (std::size_t m = first; m < peaks.size(); ++m)
        lowestStart = std::min(lowestStart, signal.mean(peaks[m].start, half));
    if (!(signal.mean(end, half) - lowestStart > step))
        return;
    // The lowest level from each member's apex on, from the end of the look-ahead backwards.
    const std::size_t count = peaks.size() - first;
    std::vector<double> lowestAfter(count);
    std::size_t k = std::min(signal.size() - 1, end + 2 * d.reach);
    double lowest = signal.mean(k, half);
    for (std::size_t m = count; m-- > 0;) {
        for (const std::size_t apex = peaks[first + m].apex; k > apex;)
            lowest = std::min(lowest, signal.mean(--k, half));
        lowestAfter[m] = lowest;
    }
    for (std::size_t m = count; m-- > 0;) {
        const Peak& p = peaks[first + m];
        const double from = signal.mean(p.start, half);
        const double rise = signal.mean(p.apex, half) - from;
        if (!(rise > step) || !(lowestAfter[m] > from + 0.5 * rise))
            continue;
        if (first + m > 0 && peaks[first + m - 1].end == p.start)
            peaks[first + m - 1].endKind = BoundKind::Baseline;
        if (first + m + 1 < peaks.size())
            peaks[first + m + 1].startKind = BoundKind::Baseline;
        peaks.erase(peaks.begin() + std::ptrdiff_t(first + m));
    }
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
    // The baseline under the current cluster: drop lines split the area above it, so whether a tail went
    // below the baseline is judged against it, never against the valley the current peak starts from.
    std::size_t baseFrom = 0;
    double baseLevel = 0.0, baseDrift = 0.0;
    auto baseAt = [&](std::size_t k) {
        return baseLevel + baseDrift * (double(k) - double(baseFrom)) * interval;
    };
    std::size_t earliest = 0; // bounds may not move back past the end of the previous peak or dip
    // The baseline a dip left, as a level at a sample and the drift, and whether the signal has turned
    // back up towards it.
    std::size_t dipFrom = 0;
    double dipLevel = 0.0;
    bool recovering = false;
    // A notch or a dip cut into the tail of the last peak. What rises next and tops out below the tail as
    // it would have gone on is the way back up to that tail, not a peak: after a notch it stays with the
    // peak, after a dip (which ended the peak) it is followed but not kept. The tail would have decayed
    // from where it was flattest before the cut as it did from twice that height down to there; where
    // smoothing hides that point, a cut below the baseline is taken as even and the tail as high after
    // it as before it.
    struct Tail
    {
        bool cut = false, dip = false;
        std::size_t peakApex = 0, valley = 0;
        std::size_t baseFrom = 0; // the baseline of the cut peak
        double baseLevel = 0.0, baseDrift = 0.0;
        std::size_t from = 0; // 0: the point before the cut is not known
        double level = 0.0;
        double rate = 0.0; // per sample
    } tail;
    auto tailBase = [&](std::size_t k) {
        return tail.baseLevel + tail.baseDrift * (double(k) - double(tail.baseFrom)) * interval;
    };
    bool leftDip = false, recovery = false;
    auto cutTail = [&](const EventSchedule::Detection& d, std::size_t apex, std::size_t valley, bool dip) {
        tail = {true, dip, apex, valley, baseFrom, baseLevel, baseDrift};
        const std::size_t r = notchStart(signal, d, apex, valley);
        const double level = r > 0 ? signal.mean(r, d.smooth) - baseAt(r) : 0.0;
        if (!(level > 0.0))
            return;
        std::size_t q = r;
        while (q > apex && signal.mean(q, d.smooth) - baseAt(q) < 2.0 * level)
            --q;
        if (q < r) {
            tail.from = r;
            tail.level = level;
            tail.rate = std::log((signal.mean(q, d.smooth) - baseAt(q)) / level) / double(r - q);
        }
    };
    auto wayBack = [&](std::size_t apex, std::size_t half) {
        const double above = signal.level(apex, half) - tailBase(apex);
        if (tail.from > 0)
            return above <= tail.level * std::exp(-tail.rate * (double(apex) - double(tail.from)));
        // Only a rise much shorter than the fall before the dip: a peak of its own in a cluster tops out
        // about as far after the valley as the one before it did before.
        const std::size_t span = apex > tail.valley ? apex - tail.valley : 0;
        if (!tail.dip || span == 0 || tail.valley < tail.peakApex + 2 * span)
            return false;
        const std::size_t mirror = tail.valley - span;
        return above < signal.level(mirror, half) - tailBase(mirror);
    };

    auto closeAt = [&](std::size_t end, BoundKind kind) {
        current.end = end;
        current.endKind = kind;
        if (current.end > current.start && !recovery)
            peaks.push_back(current);
        earliest = end;
    };
    // A cluster that ended at its tail is looked at for steps once it is known to be whole: when the
    // next peak does not rise out of its tail, or when the run ends. settled: the detection it ended in.
    const EventSchedule::Detection* unsettled = nullptr;
    auto settle = [&] {
        if (unsettled && !peaks.empty())
            dropSteps(signal, *unsettled, peaks);
        unsettled = nullptr;
    };
    // The baseline's own slope before a sample, over a peak width back to the previous peak at most.
    auto driftBefore = [&](std::size_t at, const EventSchedule::Detection& d) {
        const std::size_t a = at > d.span ? at - d.span : 0;
        if (a <= earliest + d.reach / 4)
            return 0.0;
        const std::size_t lo = a > earliest + d.reach ? a - d.reach : earliest;
        return (signal.mean(a, d.smooth) - signal.mean(lo, d.smooth)) / (double(a - lo) * interval);
    };
    // Whether a level lies below the cluster's baseline: by more than the threshold tells from the
    // baseline, and, since that baseline is extrapolated from the cluster's start on a drift measured
    // over a peak width, by more than a tenth of the current peak's height.
    auto belowBase = [&](const EventSchedule::Detection& d, std::size_t at, double level) {
        const double height = signal.level(current.apex, d.smooth) - baseAt(current.apex);
        return level < baseAt(at) - std::max(d.step, kDipDepth * height);
    };
    auto enterDip = [&](std::size_t from, double level, bool turned) {
        state = State::Dip;
        dipFrom = from;
        dipLevel = level;
        recovering = turned;
        up = down = quiet = 0;
    };

    // The tail went on below the baseline: the peak ends where it crossed it, and what rises next is the
    // way back out of a dip.
    auto endInDip = [&](const EventSchedule::Detection& d, std::size_t valley) {
        std::size_t end = current.apex;
        while (end < valley && signal.mean(end, d.smooth) > baseAt(end))
            ++end;
        cutTail(d, current.apex, valley, true);
        closeAt(end, BoundKind::Baseline);
        drift = baseDrift;
        enterDip(baseFrom, baseLevel, true);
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
            // Four samples at a time while all four keep it: their slopes are independent of one
            // another, so they are worked out together instead of each waiting on the test before.
            auto runWhile = [&](auto keep) {
                std::size_t j = i;
                while (j + 4 <= stop) {
                    bool all = true;
                    for (std::size_t m = 0; m < 4; ++m)
                        all &= keep(signal.interiorSlope(j + m, d.smooth, d.span, scale));
                    if (!all)
                        break;
                    j += 4;
                }
                while (j < stop && keep(signal.interiorSlope(j, d.smooth, d.span, scale)))
                    ++j;
                return j;
            };
            auto level = [t](double s) { return s >= -t && s <= t; };
            std::size_t next = i;
            switch (state) {
            case State::Idle:
                next = runWhile(level);
                if (next > i) {
                    up = down = 0;
                    leftDip = false;
                }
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
                leftDip = false;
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
            if (!leftDip)
                tail = Tail();
            leftDip = recovery = false;
            // A peak that rises out of the tail of the previous one shares its valley and its baseline.
            if (!peaks.empty() && peaks.back().end + 1 >= start &&
                peaks.back().endKind == BoundKind::Baseline) {
                Peak& previous = peaks.back();
                const std::size_t valley =
                    valleyBetween(signal, previous.apex, std::max(previous.apex, i), d.smooth);
                previous.end = valley;
                previous.endKind = BoundKind::Drop;
                cutTail(d, previous.apex, valley, signal.level(valley, d.smooth) < baseAt(valley) - d.step);
                current.start = valley;
                current.startKind = BoundKind::Drop;
            } else {
                settle();
                baseFrom = start;
                baseLevel = signal.mean(start, d.smooth);
                baseDrift = driftBefore(start, d);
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
                if (tail.cut && wayBack(current.apex, d.smooth)) {
                    if (current.startKind == BoundKind::Drop && !peaks.empty()) {
                        // Back up out of a notch: the peak goes on over it.
                        current.start = peaks.back().start;
                        current.startKind = peaks.back().startKind;
                        current.apex = peaks.back().apex;
                        peaks.pop_back();
                    } else {
                        recovery = true;
                    }
                }
                tail = Tail();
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
                if (belowBase(d, valley, floor)) {
                    endInDip(d, valley);
                } else if (state == State::Top && signal.level(current.apex, d.smooth) - floor < d.step) {
                    // It rose and never came down: a step of the baseline, not a peak. What rises now
                    // starts afresh after it.
                    if (current.startKind == BoundKind::Drop && !peaks.empty())
                        peaks.back().endKind = BoundKind::Baseline;
                    earliest = valley;
                    state = State::Idle;
                } else if (valley > current.apex) {
                    // The next peak rises before this one came down: split at the valley between.
                    const bool kept = !recovery;
                    if (kept)
                        cutTail(d, current.apex, valley, floor < baseAt(valley) - d.step);
                    closeAt(valley, BoundKind::Drop);
                    current = Peak();
                    current.start = valley;
                    current.startKind = kept ? BoundKind::Drop : BoundKind::Baseline;
                    if (!kept) {
                        baseFrom = valley;
                        baseLevel = signal.mean(valley, d.smooth);
                    }
                    recovery = false;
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
                if (belowBase(d, end, signal.level(end, d.smooth)) &&
                    signal.slope(std::min(n - 1, i + d.span), d.smooth, d.span) > t) {
                    // The fall levelled off below the baseline only to turn up again: at the bottom of
                    // a dip.
                    endInDip(d, end);
                    break;
                }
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
                unsettled = &d;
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
                while (above && from > std::max(dipFrom, earliest) &&
                       signal.mean(from - 1, d.smooth) >= base - drift * double(i - from + 1) * interval)
                    --from;
                state = State::Idle;
                earliest = from;
                leftDip = above;
                if (!above)
                    tail = Tail();
                up = down = quiet = 0;
            }
            break;
        }
        }
    }
    if (state == State::Top || state == State::Falling) {
        closeAt(n - 1, BoundKind::Baseline);
        unsettled = &settings.back();
    }
    settle();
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
