/*
 * Finds the selected peak, its spectrum and its current library hit from a review entry, without
 * keeping any state. Peaks and hits come back as pointers into the entry's result, so they last
 * only as long as its lists stay unchanged. Spectra are new objects owned by the caller. An index
 * out of range or a result of another type gives null, or a count of 0.
 */
#include "MatchSpectra.h"

#include <algorithm>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/Library.h>
#include <model/data/MSSpectrum.h>
#include <model/data/ResultMS.h>
#include <model/data/ResultPDA.h>
#include <model/data/UVSpectrum.h>
#include <resources/Resources.h>
#include <resources/purity_ids.h>
#include <resources/spectraviews_ids.h>
#include <review/RvData.h>

namespace matchspectra {

// The chromatogram is either the 3D data itself or a channel derived from it, which leads back to
// its source. An entry without a chromatogram fails both casts and gives null, as does data of
// another kind.
const Chrom3D* DataOf(const RvData& entry, int kind)
{
    const auto* data = dynamic_cast<const Chrom3D*>(entry.m_pChromDB);
    if (data == nullptr)
        if (const auto* derived = dynamic_cast<const Chrom2DDerived*>(entry.m_pChromDB))
            data = derived->GetChromL3D();
    return data != nullptr && data->dataType == kind ? data : nullptr;
}

const Peak* SelectedPeak(const RvData& entry)
{
    const Result* result = entry.m_pResult;
    if (result == nullptr || entry.m_nSelPeak < 0 || entry.m_nSelPeak >= int(result->peaks.size()))
        return nullptr;
    return &result->peaks[std::size_t(entry.m_nSelPeak)];
}

// Anything other than PDA data is read as MS, so the data's kind should be settled beforehand, as
// DataOf does.
std::unique_ptr<Spectrum> PeakSpectrum(const Chrom3D& data, const Peak& peak)
{
    // Peak times lie on the data's own time axis (a channel taken from the data keeps its grid).
    if (data.dataType == ChromDB::kPDA)
        return UVSpectrum::Extract(data, peak.retentionTime, 0.0);
    return MSSpectrum::Extract(data, peak.retentionTime, 0.0);
}

const UVMatch* CurrentUvHit(const RvData& entry)
{
    const auto* pda = dynamic_cast<const ResultPDA*>(entry.m_pResult);
    const std::vector<UVMatch>* hits = pda != nullptr ? pda->MatchesOf(entry.m_nSelPeak) : nullptr;
    if (hits == nullptr || entry.m_nSel5 < 0 || entry.m_nSel5 >= int(hits->size()))
        return nullptr;
    return &(*hits)[std::size_t(entry.m_nSel5)];
}

const MSMatch* CurrentMsHit(const RvData& entry)
{
    const auto* ms = dynamic_cast<const ResultMS*>(entry.m_pResult);
    const std::vector<MSMatch>* hits = ms != nullptr ? ms->MatchesOf(entry.m_nSelPeak) : nullptr;
    if (hits == nullptr || entry.m_nSel5 < 0 || entry.m_nSel5 >= int(hits->size()))
        return nullptr;
    return &(*hits)[std::size_t(entry.m_nSel5)];
}

// A PDA result without a list for the peak falls through to the MS test and ends at 0.
int HitCount(const RvData& entry)
{
    if (const auto* pda = dynamic_cast<const ResultPDA*>(entry.m_pResult))
        if (const std::vector<UVMatch>* hits = pda->MatchesOf(entry.m_nSelPeak))
            return int(hits->size());
    if (const auto* ms = dynamic_cast<const ResultMS*>(entry.m_pResult))
        if (const std::vector<MSMatch>* hits = ms->MatchesOf(entry.m_nSelPeak))
            return int(hits->size());
    return 0;
}

std::unique_ptr<Spectrum> ScaledHit(const MSMatch& hit, const Spectrum& peakSpectrum)
{
    std::unique_ptr<Spectrum> spectrum;
    if (Library::FetchEntry(hit.libraryId, hit.entryId, spectrum) != 0)
        return nullptr;
    const auto largest = [](const Spectrum& s) {
        return s.raw.empty() ? 0.0 : *std::max_element(s.raw.begin(), s.raw.end());
    };
    // With a largest library ion of 999 and a largest peak ion of 4995 the factor is 5, so an ion
    // of 200 becomes 1000. The test for 0 avoids dividing by zero for a spectrum without ions.
    if (const double top = largest(*spectrum); top != 0.0)
        spectrum->Product(nullptr, largest(peakSpectrum) / top);
    spectrum->ReCalc();
    return spectrum;
}

std::unique_ptr<Spectrum> ScaledHit(const UVMatch& hit)
{
    std::unique_ptr<Spectrum> spectrum;
    if (Library::FetchEntry(hit.libraryId, hit.entryId, spectrum) != 0)
        return nullptr;
    // A scale of 2 multiplies by 0.5, so a stored 0.8 becomes 0.4. ReCalc follows the scaling and
    // so works on the scaled values.
    if (hit.scale != 0.0)
        spectrum->Product(nullptr, 1.0 / hit.scale);
    spectrum->ReCalc();
    return spectrum;
}

CString PeakTitle(const Peak& peak)
{
    return peak.name.IsEmpty() ? Resources::format(IDS_PURITY_UNNAMED_PEAK, peak.retentionTime)
                               : Resources::format(IDS_MATCH_NAMED_PEAK, peak.name, peak.retentionTime);
}

} // namespace matchspectra
