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

// The peaks as the graphics draw them: the baseline runs between the trace's values at the peak's start
// and end.
std::vector<GrPeak> peaksOf(const RvData& entry)
{
    const auto* chrom = dynamic_cast<const Chrom2D*>(entry.m_pChrom);
    std::vector<GrPeak> shown;
    shown.reserve(entry.m_pResult->peaks.size());
    for (const Peak& p : entry.m_pResult->peaks)
        shown.push_back({p.startTime, p.retentionTime, p.endTime, valueAt(chrom, p.startTime),
                         valueAt(chrom, p.endTime), p.name});
    return shown;
}

void givePeaks(RvData& entry)
{
    if (entry.m_pResult == nullptr)
        return;
    for (GrChrom* graphic : {entry.m_pGraphic, entry.m_pGraphic2}) {
        if (graphic == nullptr)
            continue;
        graphic->SetPeaks(peaksOf(entry));
        graphic->selectedPeak = entry.m_nSelPeak;
    }
}

} // namespace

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
