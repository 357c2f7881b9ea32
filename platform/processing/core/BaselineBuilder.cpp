#include "BaselineBuilder.h"

#include "ScratchBuffer.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <span>
#include <tuple>

namespace kw::proc {

namespace {

bool joined(const Peak& a, const Peak& b)
{
    return a.end == b.start && a.endKind == BoundKind::Drop && b.startKind == BoundKind::Drop;
}

using Cluster = std::pair<std::size_t, std::size_t>; // [first, last] peak indices

// The last peak, up to limit, of the cluster that starts at first.
std::size_t clusterEnd(const std::vector<Peak>& peaks, std::size_t first, std::size_t limit)
{
    std::size_t last = first;
    while (last < limit && joined(peaks[last], peaks[last + 1]))
        ++last;
    return last;
}

// The clusters among peaks first to last.
std::vector<Cluster> clusters(const std::vector<Peak>& peaks, std::size_t first, std::size_t last)
{
    std::vector<Cluster> out;
    for (std::size_t k = first; k <= last; k = out.back().second + 1)
        out.emplace_back(k, clusterEnd(peaks, k, last));
    return out;
}

std::vector<Cluster> clusters(const std::vector<Peak>& peaks)
{
    return peaks.empty() ? std::vector<Cluster>() : clusters(peaks, 0, peaks.size() - 1);
}

std::size_t halfAt(const EventSchedule& schedule, std::size_t index)
{
    return schedule.detectionAt(index).smooth;
}

// Baseline level at a cluster end: the local mean where the signal returned to a flat baseline; the
// local parabola where it may be curved (a valley used as a baseline point, the end of a forced
// baseline on a flank), where a mean would sit above a valley floor or off a flank.
double anchor(const SmoothedSignal& signal, const EventSchedule& schedule, std::size_t index, BoundKind kind)
{
    const std::size_t half = halfAt(schedule, index);
    return kind == BoundKind::Baseline ? signal.mean(index, half) : signal.level(index, half);
}

// Peaks whose apex lies in a forced-baseline range become one cluster spanning the whole range.
void forceBaselines(const EventSchedule& schedule, std::vector<Peak>& peaks)
{
    for (const EventSchedule::Range& range : schedule.forcedBaseline()) {
        std::vector<Peak> kept;
        std::vector<Peak> inside;
        for (const Peak& p : peaks) {
            if (p.apex >= range.from && p.apex <= range.to) {
                inside.push_back(p);
                continue;
            }
            Peak q = p; // peaks outside may not reach into the range
            if (q.start < range.from && q.end > range.from) {
                q.end = range.from;
                q.endKind = BoundKind::Forced;
            }
            if (q.end > range.to && q.start < range.to) {
                q.start = range.to;
                q.startKind = BoundKind::Forced;
            }
            if (q.end > q.start)
                kept.push_back(q);
        }
        if (inside.empty())
            continue; // a forced baseline with no peak under it changes nothing
        inside.front().start = range.from;
        inside.back().end = range.to;
        for (std::size_t k = 0; k + 1 < inside.size(); ++k) {
            if (inside[k].end != inside[k + 1].start) {
                // Drop line halfway through any gap so the whole range is integrated.
                const std::size_t mid = (inside[k].end + inside[k + 1].start) / 2;
                inside[k].end = inside[k + 1].start = mid;
            }
            inside[k].endKind = inside[k + 1].startKind = BoundKind::Drop;
        }
        inside.front().startKind = BoundKind::Forced;
        inside.back().endKind = BoundKind::Forced;
        kept.insert(kept.end(), inside.begin(), inside.end());
        std::sort(kept.begin(), kept.end(), [](const Peak& a, const Peak& b) { return a.start < b.start; });
        peaks = std::move(kept);
    }
}

bool forcedCluster(const std::vector<Peak>& peaks, Cluster c)
{
    return peaks[c.first].startKind == BoundKind::Forced && peaks[c.second].endKind == BoundKind::Forced;
}

// Baseline anchors of a cluster from the smoothed signal at its two ends.
void anchorCluster(const SmoothedSignal& signal, const EventSchedule& schedule, std::vector<Peak>& peaks,
                   Cluster c)
{
    const std::size_t s = peaks[c.first].start, e = peaks[c.second].end;
    const double y0 = anchor(signal, schedule, s, peaks[c.first].startKind);
    const double y1 = anchor(signal, schedule, e, peaks[c.second].endKind);
    for (std::size_t k = c.first; k <= c.second; ++k) {
        Peak& p = peaks[k];
        p.baselineStart = y0 + (y1 - y0) * double(p.start - s) / double(e - s);
        p.baselineEnd = y0 + (y1 - y0) * double(p.end - s) / double(e - s);
    }
}

// Splits a cluster at valleys that come down to its baseline, or that lie in a valley-to-valley range.
// A valley within a thousandth of the lower peak's height of the baseline counts as down: two peaks with
// baseline between them are resolved, not joined by a drop line, and the area a baseline through such a
// valley leaves out is below a thousandth as well.
bool separateValleys(const SmoothedSignal& signal, const EventSchedule& schedule, std::vector<Peak>& peaks,
                     Cluster c)
{
    if (c.first == c.second || forcedCluster(peaks, c))
        return false;
    bool changed = false;
    const Peak& first = peaks[c.first];
    const Peak& last = peaks[c.second];
    const double y0 = anchor(signal, schedule, first.start, first.startKind);
    const double y1 = anchor(signal, schedule, last.end, last.endKind);
    auto above = [&](std::size_t at) {
        const double line = y0 + (y1 - y0) * double(at - first.start) / double(last.end - first.start);
        return signal.level(at, halfAt(schedule, at)) - line;
    };
    for (std::size_t k = c.first; k < c.second; ++k) {
        const std::size_t v = peaks[k].end;
        const double lower = std::min(above(peaks[k].apex), above(peaks[k + 1].apex));
        if (EventSchedule::find(schedule.valley(), v)) {
            peaks[k].endKind = peaks[k + 1].startKind = BoundKind::ValleyBaseline;
            changed = true;
        } else if (above(v) < 1e-3 * lower) {
            peaks[k].endKind = peaks[k + 1].startKind = BoundKind::Baseline;
            changed = true;
        }
    }
    return changed;
}

struct Size
{
    double area;
    double height;
};

// Area from the running sums and height at the detected apex: both O(1), since every peak is measured.
Size sizeOf(const SmoothedSignal& signal, const EventSchedule& schedule, const Peak& p)
{
    const double base =
        0.5 * (p.baselineStart + p.baselineEnd) * double(p.end - p.start) * signal.trace().interval;
    const double height = signal.mean(p.apex, halfAt(schedule, p.apex)) - p.baselineAt(double(p.apex));
    return {signal.trapezoid(p.start, p.end) - base, height};
}

// Anchors every cluster and splits it where its valleys come down to its baseline; each part, with a
// baseline of its own, may split again. Clusters do not affect each other, so only the parts of a split
// cluster are looked at again. The peaks of a settled cluster are sized at once, while the signal around
// them is still in the cache: one pass from the start of the run to its end. sizes: one per peak, each
// written here.
void settleClusters(const SmoothedSignal& signal, const EventSchedule& schedule, std::vector<Peak>& peaks,
                    std::span<Size> sizes)
{
    std::vector<Cluster> pending;
    for (std::size_t first = 0; first < peaks.size();) {
        const std::size_t last = clusterEnd(peaks, first, peaks.size() - 1);
        pending.assign(1, {first, last});
        while (!pending.empty()) {
            const Cluster c = pending.back();
            pending.pop_back();
            anchorCluster(signal, schedule, peaks, c);
            if (separateValleys(signal, schedule, peaks, c)) {
                const std::vector<Cluster> parts = clusters(peaks, c.first, c.second);
                pending.insert(pending.end(), parts.rbegin(), parts.rend());
            }
        }
        for (std::size_t k = first; k <= last; ++k)
            sizes[k] = sizeOf(signal, schedule, peaks[k]);
        first = last + 1;
    }
}

// Merges each peak below the minimum area or height into the larger neighbour it shares a drop line
// with, or drops it when it stands alone; the smallest goes first. A merge keeps the cluster's ends, so
// its baseline stays and only the neighbour that grew needs measuring again. A heap and links between
// the surviving peaks keep this O(n log n) when a low threshold lets thousands of noise peaks through.
// sizes: the size of every peak as settleClusters left it.
void rejectSmall(const SmoothedSignal& signal, const EventSchedule& schedule, std::vector<Peak>& peaks,
                 std::span<Size> sizes)
{
    const std::size_t count = peaks.size();
    constexpr std::size_t none = std::size_t(-1);
    auto small = [&](std::size_t k) {
        return sizes[k].area < schedule.minAreaAt(peaks[k].apex) ||
               sizes[k].height < schedule.minHeightAt(peaks[k].apex);
    };
    bool any = false;
    for (std::size_t k = 0; k < count && !any; ++k)
        any = small(k);
    if (!any)
        return;
    std::vector<std::size_t> prev(count), next(count), version(count, 0);
    std::vector<bool> alive(count, true);
    for (std::size_t k = 0; k < count; ++k) {
        prev[k] = k > 0 && joined(peaks[k - 1], peaks[k]) ? k - 1 : none;
        next[k] = k + 1 < count && joined(peaks[k], peaks[k + 1]) ? k + 1 : none;
    }
    using Entry = std::tuple<double, std::size_t, std::size_t>; // area, peak, version
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (std::size_t k = 0; k < count; ++k)
        if (small(k))
            queue.emplace(sizes[k].area, k, 0);
    while (!queue.empty()) {
        const auto [area, worst, seen] = queue.top();
        queue.pop();
        if (!alive[worst] || seen != version[worst] || !small(worst))
            continue;
        const std::size_t left = prev[worst], right = next[worst];
        std::size_t grown = none;
        if (left != none && (right == none || sizes[left].height >= sizes[right].height)) {
            grown = left;
            peaks[left].end = peaks[worst].end;
            peaks[left].endKind = peaks[worst].endKind;
            peaks[left].baselineEnd = peaks[worst].baselineEnd;
            next[left] = right;
            if (right != none)
                prev[right] = left;
        } else if (right != none) {
            grown = right;
            peaks[right].start = peaks[worst].start;
            peaks[right].startKind = peaks[worst].startKind;
            peaks[right].baselineStart = peaks[worst].baselineStart;
            prev[right] = left;
            if (left != none)
                next[left] = right;
        }
        alive[worst] = false;
        if (grown != none) {
            sizes[grown] = sizeOf(signal, schedule, peaks[grown]);
            if (small(grown))
                queue.emplace(sizes[grown].area, grown, ++version[grown]);
        }
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < count; ++k)
        if (alive[k])
            peaks[kept++] = peaks[k];
    peaks.resize(kept);
}

double heightAbove(const SmoothedSignal& signal, std::size_t half, const Peak& p)
{
    return signal.mean(p.apex, half) - p.baselineAt(double(p.apex));
}

// Marks riders and skims them; the parent keeps the cluster baseline and reaches over its riders.
void skimRiders(const SmoothedSignal& signal, const EventSchedule& schedule, std::vector<Peak>& peaks)
{
    if (schedule.skim().empty())
        return;
    for (auto c : clusters(peaks)) {
        if (c.first == c.second)
            continue;
        std::vector<double> height(c.second - c.first + 1); // by position in the cluster
        for (std::size_t k = c.first; k <= c.second; ++k)
            height[k - c.first] = heightAbove(signal, halfAt(schedule, peaks[k].apex), peaks[k]);
        auto skimmable = [&](std::size_t parent, std::size_t rider) {
            const EventSchedule::Range* r = EventSchedule::find(schedule.skim(), peaks[rider].apex);
            const double riderHeight = height[rider - c.first];
            return peaks[rider].parent < 0 && peaks[parent].parent < 0 && r && riderHeight > 0.0 &&
                   height[parent - c.first] >= r->value * riderHeight;
        };
        for (std::size_t p = c.first; p <= c.second; ++p) {
            if (peaks[p].parent >= 0)
                continue;
            std::size_t j = p + 1;
            while (j <= c.second && skimmable(p, j)) {
                peaks[j].parent = int(p);
                ++j;
            }
            if (j > p + 1) {
                peaks[p].end = peaks[j - 1].end;
                peaks[p].endKind = peaks[j - 1].endKind;
                peaks[p].baselineEnd = peaks[j - 1].baselineEnd;
                for (std::size_t r = p + 1; r < j; ++r)
                    BaselineBuilder::skimRear(signal, halfAt(schedule, peaks[r].start), peaks[r]);
            }
            std::size_t i = p;
            while (i > c.first && skimmable(p, i - 1)) {
                peaks[i - 1].parent = int(p);
                --i;
            }
            if (i < p) {
                peaks[p].start = peaks[i].start;
                peaks[p].startKind = peaks[i].startKind;
                peaks[p].baselineStart = peaks[i].baselineStart;
                for (std::size_t r = i; r < p; ++r)
                    BaselineBuilder::skimFront(signal, halfAt(schedule, peaks[r].end), peaks[r]);
            }
        }
    }
}

} // namespace

void BaselineBuilder::skimRear(const SmoothedSignal& signal, std::size_t half, Peak& rider)
{
    // The tangent from the valley touches the signal where the chord to it falls most steeply.
    const double y0 = signal.level(rider.start, half);
    std::size_t touch = rider.end;
    double best = (signal.level(rider.end, half) - y0) / double(rider.end - rider.start);
    for (std::size_t k = rider.apex + 1; k < rider.end; ++k) {
        const double slope = (signal.level(k, half) - y0) / double(k - rider.start);
        if (slope < best) {
            best = slope;
            touch = k;
        }
    }
    rider.end = touch;
    rider.baselineStart = y0;
    rider.baselineEnd = signal.level(touch, half);
    rider.startKind = rider.endKind = BoundKind::Tangent;
}

void BaselineBuilder::skimFront(const SmoothedSignal& signal, std::size_t half, Peak& rider)
{
    const double y1 = signal.level(rider.end, half);
    std::size_t touch = rider.start;
    double best = (y1 - signal.level(rider.start, half)) / double(rider.end - rider.start);
    for (std::size_t k = rider.start + 1; k < rider.apex; ++k) {
        const double slope = (y1 - signal.level(k, half)) / double(rider.end - k);
        if (slope > best) {
            best = slope;
            touch = k;
        }
    }
    rider.start = touch;
    rider.baselineStart = signal.level(touch, half);
    rider.baselineEnd = y1;
    rider.startKind = rider.endKind = BoundKind::Tangent;
}

void BaselineBuilder::build(const SmoothedSignal& signal, const EventSchedule& schedule,
                            std::vector<Peak>& peaks)
{
    forceBaselines(schedule, peaks);
    ScratchBuffer<Size> scratch;
    const std::span<Size> sizes = scratch.take(peaks.size());
    settleClusters(signal, schedule, peaks, sizes);
    rejectSmall(signal, schedule, peaks, sizes);
    skimRiders(signal, schedule, peaks);
}

} // namespace kw::proc
