// Manual integration edits on a peak table: add, delete, move a start or end, split, merge, force a
// baseline point. Each edit
// checks that the table stays consistent (no overlapping main peaks, no orphaned riders), changes the
// geometry and recomputes every result; on an error status the table is unchanged.
#pragma once

#include "Peak.h"
#include "Status.h"
#include "Trace.h"

#include <cstddef>
#include <vector>

namespace kw::proc {

class ManualIntegration
{
public:
    // peakWidth sets how far around a clicked time the local parabola reaches that places a baseline
    // point, the same span automatic integration uses.
    ManualIntegration(const Trace& trace, double peakWidth);

    // Adds a peak with its own baseline from the signal at start to the signal at end; index gets its
    // position in the table.
    Status add(std::vector<Peak>& peaks, double startTime, double endTime,
               std::size_t* index = nullptr) const;
    Status remove(std::vector<Peak>& peaks, std::size_t index) const;
    // Moving a bound shared with a neighbour (a drop line) moves the neighbour's bound with it.
    Status moveStart(std::vector<Peak>& peaks, std::size_t index, double time) const;
    Status moveEnd(std::vector<Peak>& peaks, std::size_t index, double time) const;
    // Moves the start (side -1) or the end (+1) of the baseline the peak stands on: the outer bound of
    // its run of peaks parted by drop lines, which all keep one straight baseline.
    Status moveBaseline(std::vector<Peak>& peaks, std::size_t index, double time, int side) const;
    // A drop line at time; both parts keep the peak's baseline.
    Status split(std::vector<Peak>& peaks, std::size_t index, double time) const;
    // Makes the baseline touch the signal at time: a peak spanning it is split there first, and the
    // baselines on either side are drawn to that point. index gets the peak that ends there, else the
    // one that starts there.
    Status forceBaselinePoint(std::vector<Peak>& peaks, double time, std::size_t* index = nullptr) const;
    // Joins the peak with the next main peak it shares a bound with, under one baseline.
    Status merge(std::vector<Peak>& peaks, std::size_t index) const;

private:
    // side: -1 moves the start, +1 the end.
    Status moveBound(std::vector<Peak>& peaks, std::size_t index, double time, int side) const;
    double level(std::size_t index) const;
    Status sampleAt(double time, std::size_t& index) const;
    static bool hasRiders(const std::vector<Peak>& peaks, std::size_t index);
    static std::ptrdiff_t neighbour(const std::vector<Peak>& peaks, std::size_t index, int direction);
    static bool shared(const Peak& left, const Peak& right);
    // The outermost main peak reached from index in direction (-1, +1) across drop lines.
    static std::size_t dropRunEnd(const std::vector<Peak>& peaks, std::size_t index, int direction);
    // Puts the baselines of the main peaks first..last on the straight line from first's start to
    // last's end.
    static void reline(std::vector<Peak>& peaks, std::size_t first, std::size_t last);
    void finish(std::vector<Peak>& peaks) const;

    Trace m_trace;
    std::size_t m_half;
};

} // namespace kw::proc
