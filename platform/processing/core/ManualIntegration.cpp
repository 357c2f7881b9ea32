/*
 * Applies manual edits to an integrated peak list: adding, removing, splitting and merging peaks,
 * moving their bounds and forcing baseline points. Each edit turns its times into sample indices,
 * checks them, changes bounds and baselines and finally recomputes the results of the whole list
 * through finish. Riders name their parent by its index in the same vector, so whatever inserts or
 * erases a peak must also renumber parents. Peaks parted by drop lines share one straight
 * baseline, which reline restores after an end of it has moved. The search for neighbours relies
 * on the list being in time order.
 */
#include "ManualIntegration.h"

#include "PeakMetrics.h"
#include "SmoothedSignal.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kw::proc {

namespace {

// Peaks without a parent hold a negative value and are never matched. For an insertion at 2,
// parent 2 becomes 3 while 1 and -1 stay.
void shiftParents(std::vector<Peak>& peaks, std::size_t from, int by)
{
    for (Peak& p : peaks)
        if (p.parent >= int(from))
            p.parent += by;
}

// Lets each edit return early with a status while a failed allocation still reaches the caller as
// a status, not as an exception.
template <class Edit> Status guarded(Edit edit)
{
    try {
        return edit();
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
}

} // namespace

ManualIntegration::ManualIntegration(const Trace& trace, double peakWidth) : m_trace(trace)
{
    // No wider than the trace, so that an absurd width still fits the sample count's type.
    const double points = trace.interval > 0.0 && peakWidth > 0.0
                              ? std::min(peakWidth / trace.interval, double(trace.size()))
                              : 8.0;
    // An eighth of the peak width in samples, at least one: a width of 0.5 at an interval of 0.01
    // is 50 points, 6.25 rounded to 6. Without a usable width or interval the 8 points above give
    // 1.
    m_half = std::size_t(std::max(1.0, std::round(points / 8.0)));
}

// Added, moved and forced bounds take their baseline height from here, while a bound on a drop
// line takes it from the line that runs past it.
double ManualIntegration::level(std::size_t index) const
{
    return parabolaAt(m_trace, index, m_half);
}

Status ManualIntegration::sampleAt(double time, std::size_t& index) const
{
    if (!std::isfinite(time) || m_trace.size() < 2 || !(m_trace.interval > 0.0))
        return Status::InvalidArgument;
    // Half a sample of slack at each end: with an interval of 0.1 and a start at 0, a time of
    // -0.04 is accepted and -0.06 is refused.
    const double tolerance = 0.5 * m_trace.interval;
    if (time < m_trace.startTime - tolerance || time > m_trace.endTime() + tolerance)
        return Status::TimeOutOfRange;
    index = m_trace.indexAt(time);
    return Status::Ok;
}

bool ManualIntegration::hasRiders(const std::vector<Peak>& peaks, std::size_t index)
{
    return std::any_of(peaks.begin(), peaks.end(), [&](const Peak& p) { return p.parent == int(index); });
}

// Steps over riders to the next peak without a parent; -1 means there is none on that side.
// direction must be +1 or -1, and the signed counter lets the walk pass below index 0.
std::ptrdiff_t ManualIntegration::neighbour(const std::vector<Peak>& peaks, std::size_t index, int direction)
{
    for (std::ptrdiff_t k = std::ptrdiff_t(index) + direction; k >= 0 && k < std::ptrdiff_t(peaks.size());
         k += direction)
        if (peaks[std::size_t(k)].parent < 0)
            return k;
    return -1;
}

// Tells whether two touching peaks own one common bound that must move for both. Touching alone is
// not enough: after a baseline, manual or forced end the two bounds are independent even at the
// same sample.
bool ManualIntegration::shared(const Peak& left, const Peak& right)
{
    return left.end == right.start && left.endKind != BoundKind::Baseline &&
           left.endKind != BoundKind::Manual && left.endKind != BoundKind::Forced;
}

// Walks from peak to peak while they touch at a drop line and returns the outermost one, or index
// itself when there is no such neighbour. If 0 and 1 are parted by a drop but 1 and 2 by a
// baseline bound, starting at 0 towards +1 returns 1.
std::size_t ManualIntegration::dropRunEnd(const std::vector<Peak>& peaks, std::size_t index, int direction)
{
    std::size_t at = index;
    for (std::ptrdiff_t n = neighbour(peaks, at, direction); n >= 0; n = neighbour(peaks, at, direction)) {
        const Peak& left = direction > 0 ? peaks[at] : peaks[std::size_t(n)];
        const Peak& right = direction > 0 ? peaks[std::size_t(n)] : peaks[at];
        if (left.end != right.start || left.endKind != BoundKind::Drop)
            break;
        at = std::size_t(n);
    }
    return at;
}

// Lays one straight line from the start of first to the end of last and puts the bounds between on
// it. A run from sample 100 at level 2 to sample 200 at level 6 gets 4 at a drop line at 150. The
// outer levels must be set before the call; riders keep their own baselines.
void ManualIntegration::reline(std::vector<Peak>& peaks, std::size_t first, std::size_t last)
{
    const double x0 = double(peaks[first].start), y0 = peaks[first].baselineStart;
    const double x1 = double(peaks[last].end), y1 = peaks[last].baselineEnd;
    auto at = [&](std::size_t x) { return x1 == x0 ? y0 : y0 + (y1 - y0) * (double(x) - x0) / (x1 - x0); };
    for (std::size_t i = first; i <= last; ++i) {
        if (peaks[i].parent >= 0)
            continue;
        peaks[i].baselineStart = at(peaks[i].start);
        peaks[i].baselineEnd = at(peaks[i].end);
    }
}

// Runs over the whole list after each change, since one edit can alter the baseline of several
// peaks.
void ManualIntegration::finish(std::vector<Peak>& peaks) const
{
    PeakMetrics::compute(m_trace, peaks);
}

Status ManualIntegration::add(std::vector<Peak>& peaks, double startTime, double endTime,
                              std::size_t* index) const
{
    return guarded([&] {
        std::size_t s = 0, e = 0;
        if (Status st = sampleAt(startTime, s); st != Status::Ok)
            return st;
        if (Status st = sampleAt(endTime, e); st != Status::Ok)
            return st;
        if (e <= s)
            return Status::InvalidArgument;
        // Touching is allowed, overlap is not: beside a peak from 100 to 200, a new one from 200
        // to 250 passes and one from 199 is refused. Riders are left out as they lie within their
        // parents.
        for (const Peak& q : peaks)
            if (q.parent < 0 && s < q.end && e > q.start)
                return Status::PeakOverlap;
        Peak p;
        p.start = s;
        p.end = e;
        p.apex = s;
        p.baselineStart = level(s);
        p.baselineEnd = level(e);
        // A manual end also keeps shared from tying this peak to a later one that starts at the
        // same sample.
        p.startKind = p.endKind = BoundKind::Manual;
        // Inserting before the first peak that starts at or after the new end keeps the list in
        // time order.
        const auto at = std::find_if(peaks.begin(), peaks.end(), [&](const Peak& q) { return q.start >= e; });
        const std::size_t position = std::size_t(at - peaks.begin());
        // Done before the insertion, while the parent numbers still refer to the old positions.
        shiftParents(peaks, position, +1);
        peaks.insert(peaks.begin() + std::ptrdiff_t(position), p);
        if (index)
            *index = position;
        finish(peaks);
        return Status::Ok;
    });
}

Status ManualIntegration::remove(std::vector<Peak>& peaks, std::size_t index) const
{
    return guarded([&] {
        if (index >= peaks.size())
            return Status::PeakIndexOutOfRange;
        // Removing a parent would leave its riders pointing at whichever peak takes its place.
        if (hasRiders(peaks, index))
            return Status::PeakHasMembers;
        peaks.erase(peaks.begin() + std::ptrdiff_t(index));
        // Parents behind the gap move down by one; none equals index itself, as peaks with riders
        // were refused above.
        shiftParents(peaks, index + 1, -1);
        finish(peaks);
        return Status::Ok;
    });
}

Status ManualIntegration::moveStart(std::vector<Peak>& peaks, std::size_t index, double time) const
{
    return moveBound(peaks, index, time, -1);
}

Status ManualIntegration::moveEnd(std::vector<Peak>& peaks, std::size_t index, double time) const
{
    return moveBound(peaks, index, time, +1);
}

// Moves the end (side +1) or the start (side -1) of a peak, with beyond mirroring the comparisons
// so that one body serves both. All refusals come before the first change. A bound shared with a
// neighbour moves for both peaks; otherwise it becomes manual and the run of drop lines around the
// peak gets a new baseline.
Status ManualIntegration::moveBound(std::vector<Peak>& peaks, std::size_t index, double time, int side) const
{
    return guarded([&] {
        if (index >= peaks.size())
            return Status::PeakIndexOutOfRange;
        std::size_t k = 0;
        if (Status st = sampleAt(time, k); st != Status::Ok)
            return st;
        Peak& p = peaks[index];
        const bool end = side > 0;
        // "Beyond" a bound is later for an end and earlier for a start.
        auto beyond = [&](std::size_t a, std::size_t b) { return end ? a > b : a < b; };
        // Also refuses k equal to the opposite bound, which would leave a peak of no width.
        if (!beyond(k, end ? p.start : p.end))
            return Status::TimeOutOfRange;
        if (p.parent >= 0) { // a rider stays inside its parent
            const Peak& parent = peaks[std::size_t(p.parent)];
            if (beyond(k, end ? parent.end : parent.start))
                return Status::TimeOutOfRange;
        } else {
            // A parent may shrink only as far as its riders reach; a rider ending exactly at k is
            // still inside.
            for (const Peak& r : peaks)
                if (r.parent == int(index) && beyond(end ? r.end : r.start, k))
                    return Status::PeakHasMembers;
            if (const std::ptrdiff_t n = neighbour(peaks, index, side); n >= 0) {
                Peak& other = peaks[std::size_t(n)];
                Peak& left = end ? p : other;
                Peak& right = end ? other : p;
                if (shared(left, right)) {
                    // The neighbour must keep some width as well, so its far bound has to lie
                    // strictly beyond k.
                    if (!beyond(end ? other.end : other.start, k))
                        return Status::PeakOverlap;
                    double y = level(k);
                    // The height comes from the line across both peaks, so their common baseline
                    // stays straight: from 2 at sample 100 to 6 at 300, a drop line moved to 150
                    // gets 2 + 4·50/200 = 3. A shared bound of another kind keeps the level taken
                    // at k.
                    if ((end ? p.endKind : p.startKind) == BoundKind::Drop) // the drop line slides along
                        y = left.baselineStart + (right.baselineEnd - left.baselineStart) *
                                                     double(k - left.start) / double(right.end - left.start);
                    left.end = right.start = k;
                    left.baselineEnd = right.baselineStart = y;
                    finish(peaks);
                    return Status::Ok;
                }
                // Separate bounds may meet at one sample but not cross.
                if (beyond(k, end ? other.start : other.end))
                    return Status::PeakOverlap;
            }
        }
        (end ? p.end : p.start) = k;
        (end ? p.baselineEnd : p.baselineStart) = level(k);
        (end ? p.endKind : p.startKind) = BoundKind::Manual;
        // The peaks parted from this one by drop lines stand on the baseline that just moved.
        if (p.parent < 0)
            reline(peaks, dropRunEnd(peaks, index, -1), dropRunEnd(peaks, index, +1));
        finish(peaks);
        return Status::Ok;
    });
}

Status ManualIntegration::moveBaseline(std::vector<Peak>& peaks, std::size_t index, double time,
                                       int side) const
{
    if (index >= peaks.size())
        return Status::PeakIndexOutOfRange;
    // Whichever peak of a drop-line run is picked, the bound that moves is the outer end of their
    // common baseline; a rider moves its own. The index is checked above because this line already
    // reads the list.
    const std::size_t outer = peaks[index].parent < 0 ? dropRunEnd(peaks, index, side) : index;
    return moveBound(peaks, outer, time, side);
}

Status ManualIntegration::split(std::vector<Peak>& peaks, std::size_t index, double time) const
{
    return guarded([&] {
        if (index >= peaks.size())
            return Status::PeakIndexOutOfRange;
        std::size_t k = 0;
        if (Status st = sampleAt(time, k); st != Status::Ok)
            return st;
        Peak& p = peaks[index];
        // k has to lie strictly inside so that both halves keep some width.
        if (k <= p.start || k >= p.end)
            return Status::TimeOutOfRange;
        // Riders are numbered under a single parent and would have to be dealt out between the
        // halves.
        if (hasRiders(peaks, index))
            return Status::PeakHasMembers;
        Peak tail = p;
        // Read before p is shortened, so that both halves stay on the original baseline and meet
        // at the same height.
        const double y = p.baselineAt(double(k));
        tail.start = k;
        tail.baselineStart = y;
        tail.startKind = BoundKind::Drop;
        // The copied apex may lie before k, outside the new tail.
        tail.apex = k;
        p.end = k;
        p.baselineEnd = y;
        p.endKind = BoundKind::Drop;
        shiftParents(peaks, index + 1, +1);
        // The insertion can reallocate the list and invalidate p, so the front half is finished
        // before it.
        peaks.insert(peaks.begin() + std::ptrdiff_t(index) + 1, tail);
        finish(peaks);
        return Status::Ok;
    });
}

Status ManualIntegration::forceBaselinePoint(std::vector<Peak>& peaks, double time, std::size_t* index) const
{
    return guarded([&] {
        std::size_t k = 0;
        if (Status st = sampleAt(time, k); st != Status::Ok)
            return st;
        // Both bounds count, so a point on an existing bound is accepted and needs no split.
        const auto spans = [&](const Peak& p) { return p.parent < 0 && p.start <= k && k <= p.end; };
        const auto found = std::find_if(peaks.begin(), peaks.end(), spans);
        if (found == peaks.end())
            return Status::TimeOutOfRange;
        if (found->start < k && k < found->end) {
            // found is turned into an index since split may reallocate the list. A peak with
            // riders is refused there and the list stays unchanged.
            if (Status st = split(peaks, std::size_t(found - peaks.begin()), time); st != Status::Ok)
                return st;
        }
        // Looks up the peaks that end or start at k anew, as split has changed the positions. At
        // least one exists, because the peak found above either had a bound at k or was just split
        // there; the other stays -1 at the outer edge of a group.
        std::ptrdiff_t left = -1, right = -1;
        for (std::size_t i = 0; i < peaks.size(); ++i) {
            if (peaks[i].parent >= 0)
                continue;
            if (peaks[i].end == k)
                left = std::ptrdiff_t(i);
            if (peaks[i].start == k && right < 0)
                right = std::ptrdiff_t(i);
        }
        // The runs are taken before the bound stops being a drop line.
        const std::size_t first = left >= 0 ? dropRunEnd(peaks, std::size_t(left), -1) : 0;
        const std::size_t last = right >= 0 ? dropRunEnd(peaks, std::size_t(right), +1) : 0;
        const double y = level(k);
        if (left >= 0) {
            Peak& l = peaks[std::size_t(left)];
            l.baselineEnd = y;
            l.endKind = BoundKind::Forced;
            // The forced height is stored first, since reline takes the outer levels of the run
            // from its end peaks. Left and right runs are laid separately, so the baseline may now
            // bend at k.
            reline(peaks, first, std::size_t(left));
        }
        if (right >= 0) {
            Peak& r = peaks[std::size_t(right)];
            r.baselineStart = y;
            r.startKind = BoundKind::Forced;
            reline(peaks, std::size_t(right), last);
        }
        // Reports the peak before the point, or the one after it when none ends there.
        if (index)
            *index = std::size_t(left >= 0 ? left : right);
        finish(peaks);
        return Status::Ok;
    });
}

Status ManualIntegration::merge(std::vector<Peak>& peaks, std::size_t index) const
{
    return guarded([&] {
        if (index >= peaks.size())
            return Status::PeakIndexOutOfRange;
        const std::ptrdiff_t right = neighbour(peaks, index, +1);
        // Only two peaks without parents that meet at the same sample can be merged; a gap of even
        // one sample is refused.
        if (peaks[index].parent >= 0 || right < 0 || peaks[index].end != peaks[std::size_t(right)].start)
            return Status::NotAdjacent;
        const std::size_t next = std::size_t(right);
        Peak& p = peaks[index];
        // The start and its level stay and the end comes from the right-hand peak, so the merged
        // baseline runs straight past the old bound, whatever its level was.
        p.end = peaks[next].end;
        p.baselineEnd = peaks[next].baselineEnd;
        p.endKind = peaks[next].endKind;
        // Riders of the right-hand peak change parent before the erase. Later they would still
        // hold next, which by then names the following peak.
        for (Peak& r : peaks)
            if (r.parent == int(next))
                r.parent = int(index);
        peaks.erase(peaks.begin() + std::ptrdiff_t(next));
        // Parents behind the erased peak move down by one; those equal to next have already been
        // handed over.
        shiftParents(peaks, next + 1, -1);
        finish(peaks);
        return Status::Ok;
    });
}

} // namespace kw::proc
