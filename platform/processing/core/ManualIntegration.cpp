#include "ManualIntegration.h"

#include "PeakMetrics.h"
#include "SmoothedSignal.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kw::proc {

namespace {

void shiftParents(std::vector<Peak>& peaks, std::size_t from, int by)
{
    for (Peak& p : peaks)
        if (p.parent >= int(from))
            p.parent += by;
}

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
    m_half = std::size_t(std::max(1.0, std::round(points / 8.0)));
}

double ManualIntegration::level(std::size_t index) const
{
    return parabolaAt(m_trace, index, m_half);
}

Status ManualIntegration::sampleAt(double time, std::size_t& index) const
{
    if (!std::isfinite(time) || m_trace.size() < 2 || !(m_trace.interval > 0.0))
        return Status::InvalidArgument;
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

std::ptrdiff_t ManualIntegration::neighbour(const std::vector<Peak>& peaks, std::size_t index, int direction)
{
    for (std::ptrdiff_t k = std::ptrdiff_t(index) + direction; k >= 0 && k < std::ptrdiff_t(peaks.size());
         k += direction)
        if (peaks[std::size_t(k)].parent < 0)
            return k;
    return -1;
}

bool ManualIntegration::shared(const Peak& left, const Peak& right)
{
    return left.end == right.start && left.endKind != BoundKind::Baseline &&
           left.endKind != BoundKind::Manual && left.endKind != BoundKind::Forced;
}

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
        for (const Peak& q : peaks)
            if (q.parent < 0 && s < q.end && e > q.start)
                return Status::PeakOverlap;
        Peak p;
        p.start = s;
        p.end = e;
        p.apex = s;
        p.baselineStart = level(s);
        p.baselineEnd = level(e);
        p.startKind = p.endKind = BoundKind::Manual;
        const auto at = std::find_if(peaks.begin(), peaks.end(), [&](const Peak& q) { return q.start >= e; });
        const std::size_t position = std::size_t(at - peaks.begin());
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
        if (hasRiders(peaks, index))
            return Status::PeakHasMembers;
        peaks.erase(peaks.begin() + std::ptrdiff_t(index));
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
        if (!beyond(k, end ? p.start : p.end))
            return Status::TimeOutOfRange;
        if (p.parent >= 0) { // a rider stays inside its parent
            const Peak& parent = peaks[std::size_t(p.parent)];
            if (beyond(k, end ? parent.end : parent.start))
                return Status::TimeOutOfRange;
        } else {
            for (const Peak& r : peaks)
                if (r.parent == int(index) && beyond(end ? r.end : r.start, k))
                    return Status::PeakHasMembers;
            if (const std::ptrdiff_t n = neighbour(peaks, index, side); n >= 0) {
                Peak& other = peaks[std::size_t(n)];
                Peak& left = end ? p : other;
                Peak& right = end ? other : p;
                if (shared(left, right)) {
                    if (!beyond(end ? other.end : other.start, k))
                        return Status::PeakOverlap;
                    double y = level(k);
                    if ((end ? p.endKind : p.startKind) == BoundKind::Drop) // the drop line slides along
                        y = left.baselineStart + (right.baselineEnd - left.baselineStart) *
                                                     double(k - left.start) / double(right.end - left.start);
                    left.end = right.start = k;
                    left.baselineEnd = right.baselineStart = y;
                    finish(peaks);
                    return Status::Ok;
                }
                if (beyond(k, end ? other.start : other.end))
                    return Status::PeakOverlap;
            }
        }
        (end ? p.end : p.start) = k;
        (end ? p.baselineEnd : p.baselineStart) = level(k);
        (end ? p.endKind : p.startKind) = BoundKind::Manual;
        finish(peaks);
        return Status::Ok;
    });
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
        if (k <= p.start || k >= p.end)
            return Status::TimeOutOfRange;
        if (hasRiders(peaks, index))
            return Status::PeakHasMembers;
        Peak tail = p;
        const double y = p.baselineAt(double(k));
        tail.start = k;
        tail.baselineStart = y;
        tail.startKind = BoundKind::Drop;
        tail.apex = k;
        p.end = k;
        p.baselineEnd = y;
        p.endKind = BoundKind::Drop;
        shiftParents(peaks, index + 1, +1);
        peaks.insert(peaks.begin() + std::ptrdiff_t(index) + 1, tail);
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
        if (peaks[index].parent >= 0 || right < 0 || peaks[index].end != peaks[std::size_t(right)].start)
            return Status::NotAdjacent;
        const std::size_t next = std::size_t(right);
        Peak& p = peaks[index];
        p.end = peaks[next].end;
        p.baselineEnd = peaks[next].baselineEnd;
        p.endKind = peaks[next].endKind;
        for (Peak& r : peaks)
            if (r.parent == int(next))
                r.parent = int(index);
        peaks.erase(peaks.begin() + std::ptrdiff_t(next));
        shiftParents(peaks, next + 1, -1);
        finish(peaks);
        return Status::Ok;
    });
}

} // namespace kw::proc
