/*
 * Decides which peak, slice modes, slices and table layout stand for a review entry. PeakIndex
 * turns the entry's selection into a peak of the main result, and DistributionOf tells whether
 * that peak carries the result's single distribution; TableDefs uses the same test to choose a
 * layout. Nothing is kept between calls. Distributions and layouts are returned as borrowed
 * pointers, while Slices hands its caller a new object.
 */
#include "DistributionSlices.h"

#include <algorithm>
#include <model/data/ResultGPCV.h>
#include <model/data/VialDB.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

namespace distslices {

const Dists* DistributionOf(const Result* result, int index)
{
    const auto* gpc = dynamic_cast<const ResultGPC*>(result);
    if (gpc == nullptr || gpc->dists.IsEmpty() || index < 0 || index >= int(result->peaks.size()))
        return nullptr;
    const Peak& peak = result->peaks[std::size_t(index)];
    const double first = gpc->dists.slices.front().time, last = gpc->dists.slices.back().time;
    const double middle = 0.5 * (first + last);
    // The middle of the slices decides, so their ends may lie a little outside the peak. Slices
    // from 8 to 12 have their middle at 10: a peak from 8.5 to 11.5 carries them, one starting at
    // 10.5 does not.
    return peak.startTime <= middle && middle <= peak.endTime ? &gpc->dists : nullptr;
}

int PeakIndex(const RvData* entry, const RvData* main)
{
    if (entry == nullptr || main == nullptr || entry->m_pResult == nullptr || main->m_pResult == nullptr)
        return -1;
    const int selected = entry->m_nSelPeak;
    if (selected < 0 || selected >= int(entry->m_pResult->peaks.size()))
        return -1;
    int index = selected;
    // The two results number their peaks separately, so the match goes by time. A selected peak 2
    // at 10.2 becomes main peak 0 if that one runs from 9.5 to 11 and carries the distribution.
    if (entry != main) {
        const double t = entry->m_pResult->peaks[std::size_t(selected)].retentionTime;
        const auto& peaks = main->m_pResult->peaks;
        for (int i = 0; i < int(peaks.size()); ++i)
            if (peaks[std::size_t(i)].startTime < t && t < peaks[std::size_t(i)].endTime &&
                DistributionOf(main->m_pResult, i) != nullptr) {
                index = i;
                break;
            }
    }
    // An index kept from a sub-result can lie past the end of the main result's peaks.
    return index < int(main->m_pResult->peaks.size()) ? index : -1;
}

std::vector<int> Modes(const Result* result, const RvData* main)
{
    const auto* gpc = dynamic_cast<const ResultGPC*>(result);
    const int sampleType = main != nullptr && main->m_pVial != nullptr ? main->m_pVial->sampleType : -1;
    const bool standard = sampleType == 4 || sampleType == 5;
    // A light-scattering GPC result without a main entry or vial is not reduced, because its
    // sample type is unknown; it offers all five modes.
    const bool reduced =
        gpc == nullptr || (result->GetLsResult() != nullptr && main != nullptr && main->m_pVial != nullptr && !standard);
    if (reduced)
        return {kStored, kHundred, kCount};
    return {kStored, kHundred, kCount, kMarkers, kMoments};
}

std::unique_ptr<Dists> Slices(const Dists& stored, int mode, int count)
{
    switch (mode) {
    case kHundred:
        return stored.Only100Slices();
    case kCount:
        // Only this mode uses `count`.
        return stored.OnlyNSlices(count);
    case kMarkers:
        return stored.OnlyMWMarkerSlices();
    case kMoments:
        return stored.OnlyMomentSlices();
    default:
        return nullptr;
    }
}

DefTable* TableDefs(const ReviewDoc& doc, const Result* result, int peakIndex, bool lsOption)
{
    if (result == nullptr)
        return doc.m_pResultGpcDistTableDefs.get();
    const bool ls = result->GetLsResult() != nullptr && lsOption;
    // A peak with a GPC distribution of its own keeps the GPC light-scattering layout; any other peak of
    // a light-scattering run is laid out as an LC one.
    const bool lcLs = DistributionOf(result, peakIndex) == nullptr;
    // Tested before ResultGPC, so that a result matching both types gets the GPCV layouts.
    if (dynamic_cast<const ResultGPCV*>(result) != nullptr) {
        if (ls)
            return lcLs ? doc.m_pResultLcLsDistTableDefs.get() : doc.m_pResultGpcvLsDistTableDefs.get();
        return doc.m_pResultGpcvDistTableDefs.get();
    }
    if (dynamic_cast<const ResultGPC*>(result) != nullptr) {
        if (ls)
            return lcLs ? doc.m_pResultLcLsDistTableDefs.get() : doc.m_pResultGpcLsDistTableDefs.get();
        return doc.m_pResultGpcDistTableDefs.get();
    }
    return ls ? doc.m_pResultLcLsDistTableDefs.get() : doc.m_pResultGpcDistTableDefs.get();
}

} // namespace distslices
