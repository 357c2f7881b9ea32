// What the distribution tab shows for an entry: the peak whose distribution it is, the slice lists the
// result offers, the slices of the chosen list and the table layout that suits the result. A GPC result
// keeps the distribution of its main polymer peak; a sub-result entry shows the main result's peak that
// spans its selected peak.
#pragma once

#include <memory>
#include <vector>

class DefTable;
class Dists;
class Result;
class ReviewDoc;
class RvData;

namespace distslices {

enum Mode
{
    kStored = 0,
    kHundred = 1,
    kCount = 2,
    kMarkers = 3,
    kMoments = 4,
};

// The stored distribution of the result when its peak `index` carries it (the peak's window holds the
// distribution's slices), else null.
const Dists* DistributionOf(const Result* result, int index);

// The index of the main entry's peak the entry's selection stands for, or -1: the selected peak itself
// on a main entry; on a sub-result entry the first main-result peak that spans the selected peak's
// retention time and carries a distribution (the selected index when none does).
int PeakIndex(const RvData* entry, const RvData* main);

// The slice modes the result offers, in their order: all five for a GPC result, the first three for
// another, and for a light-scattering GPC result of a sample other than a broad or narrow standard.
std::vector<int> Modes(const Result* result, const RvData* main);

// The slices of `mode` made from the stored distribution; null for the stored slices themselves, a mode
// outside the list or a list that cannot be made.
std::unique_ptr<Dists> Slices(const Dists& stored, int mode, int count);

// The table layout for the result's slices; `lsOption` is the project's light-scattering table option.
DefTable* TableDefs(const ReviewDoc& doc, const Result* result, int peakIndex, bool lsOption);

} // namespace distslices
