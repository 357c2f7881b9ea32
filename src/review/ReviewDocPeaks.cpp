// Handing the results' peaks to the chromatogram graphics of their entries, so that every member of a
// family shows the peaks its result holds now.
#include "ReviewDoc.h"

#include <algorithm>
#include <cmath>
#include <model/data/Chrom2D.h>
#include <model/data/ResultGPC.h>
#include <model/data/ResultGPCV.h>
#include <views/GrChrom.h>

namespace {

// The trace's value at time t (minutes), nearest point; 0 without data.
double valueAt(const Chrom2D* chrom, double t)
{
    if (chrom == nullptr || chrom->values.empty() || chrom->sampleInterval <= 0.0)
        return 0.0;
    const double at = std::round((t - chrom->startTime) / chrom->sampleInterval);
    const double last = double(chrom->values.size() - 1);
    return chrom->values[size_t(std::clamp(at, 0.0, last))];
}

void givePeaks(RvData& entry)
{
    if (entry.m_pResult == nullptr)
        return;
    for (GrChrom* graphic : {entry.m_pGraphic, entry.m_pGraphic2}) {
        if (graphic == nullptr)
            continue;
        graphic->SetPeaks(ReviewDoc::GraphicPeaks(dynamic_cast<const Chrom2D*>(entry.m_pChrom), entry.m_pResult->peaks));
        graphic->selectedPeak = entry.m_nSelPeak;
    }
}

} // namespace

// Peaks that touch (a drop line between them) stand on one baseline, which runs between the trace's values
// at the first one's start and the last one's end; a peak alone stands on the line between its own ends.
std::vector<GrPeak> ReviewDoc::GraphicPeaks(const Chrom2D* chrom, const Peaks& peaks)
{
    const double touching =
        chrom != nullptr && chrom->sampleInterval > 0.0 ? chrom->sampleInterval / 2.0 : 1e-9;
    std::vector<GrPeak> shown;
    shown.reserve(peaks.size());
    for (size_t first = 0; first < peaks.size();) {
        size_t last = first;
        while (last + 1 < peaks.size() &&
               std::abs(peaks[last + 1].startTime - peaks[last].endTime) < touching)
            ++last;
        GrPeak run{peaks[first].startTime,
                   0.0,
                   peaks[last].endTime,
                   valueAt(chrom, peaks[first].startTime),
                   valueAt(chrom, peaks[last].endTime),
                   CString()};
        for (size_t k = first; k <= last; ++k) {
            const Peak& p = peaks[k];
            shown.push_back({p.startTime, p.retentionTime, p.endTime, run.BaselineAt(p.startTime),
                             run.BaselineAt(p.endTime), p.name});
        }
        first = last + 1;
    }
    return shown;
}

void ReviewDoc::ShowEntryPeaks(RvData* entry)
{
    if (entry == nullptr)
        return;
    givePeaks(*entry);
    RvData* main = GetMainEntry(entry, m_entries);
    if (main == nullptr)
        main = entry;
    if (main != entry)
        givePeaks(*main);
    Result* result = main->m_pResult;
    if (result == nullptr)
        return;
    // A relative's entry, unless it is the given entry's own result or has no entry.
    auto relative = [&](const Result* member) {
        if (member == nullptr || member == entry->m_pResult)
            return;
        if (RvData* other = m_entries.EntryOf(member))
            givePeaks(*other);
    };
    if (auto* gpcv = dynamic_cast<ResultGPCV*>(result))
        relative(gpcv->GetViscoResult());
    if (const Result* ls = result->GetLsResult()) {
        relative(ls);
        for (const Result* member : ls->groupedResults)
            relative(member);
        return;
    }
    for (const Result* member : result->groupedResults)
        relative(member);
}
