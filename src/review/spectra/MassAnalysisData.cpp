/*
 * Finds the 3D data behind a review entry and turns definitions into traces and graphics. DataOf
 * resolves one entry, and MsSources and MsSourceOf build on it to gather or choose MS data. The
 * Chrom3D pointers returned belong to the review, while ComputeTrace and TraceGraphic hand new
 * objects to the caller.
 */
#include "MassAnalysisData.h"

#include <algorithm>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/ModelDb.h>
#include <model/data/Result.h>
#include <review/FullChrom.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <vector>
#include <views/GrChrom.h>

namespace massanalysis {

RvData* MainEntry(ReviewDoc& doc)
{
    return doc.GetMainEntry(doc.m_pCurrentEntry, doc.m_entries);
}

Chrom3D* DataOf(const ReviewDoc& doc, const RvData* entry)
{
    ChromDB* shown = entry != nullptr ? entry->m_pChrom : nullptr;
    if (shown == nullptr)
        return nullptr;
    if (auto* data = dynamic_cast<Chrom3D*>(shown))
        return data;
    // A channel taken from 3D data goes by its source's id; a stored one names its source.
    int row = -1;
    // The direct link is tried first, then the row with the channel's own id, and last, for a
    // derived channel, the row of its origChanId.
    if (auto* derived = dynamic_cast<Chrom2DDerived*>(shown);
        derived != nullptr && derived->GetChromL3D() != nullptr)
        return derived->GetChromL3D();
    if (!ModelDb::IsNull(shown->id) && doc.m_rows3D.FindChromId(shown->id, &row))
        return dynamic_cast<Chrom3D*>(doc.m_rows3D[row]->m_pChrom);
    if (shown->derived != 0 && !ModelDb::IsNull(shown->origChanId) &&
        doc.m_rows3D.FindChromId(shown->origChanId, &row))
        return dynamic_cast<Chrom3D*>(doc.m_rows3D[row]->m_pChrom);
    return nullptr;
}

namespace {

Chrom3D* msDataOf(const ReviewDoc& doc, const RvData* entry)
{
    Chrom3D* data = DataOf(doc, entry);
    return data != nullptr && data->dataType == ChromDB::kMS ? data : nullptr;
}

} // namespace

std::vector<Chrom3D*> MsSources(ReviewDoc& doc, const RvData* entry)
{
    std::vector<Chrom3D*> sources;
    if (entry == nullptr)
        return sources;
    if (entry->m_pResult != nullptr)
        for (const Result* sub : entry->m_pResult->subResults)
            if (Chrom3D* data = sub != nullptr ? msDataOf(doc, doc.m_entries.EntryOf(sub)) : nullptr;
                data != nullptr && std::find(sources.begin(), sources.end(), data) == sources.end())
                sources.push_back(data);
    if (sources.empty())
        if (Chrom3D* own = msDataOf(doc, entry))
            sources.push_back(own);
    return sources;
}

Chrom3D* MsSourceOf(ReviewDoc& doc, const RvData* entry, quint32 chromId)
{
    const std::vector<Chrom3D*> sources = MsSources(doc, entry);
    if (sources.empty())
        return nullptr;
    for (Chrom3D* data : sources)
        if (data->id == chromId)
            return data;
    // An id that is neither a source nor an entry with MS data falls through to the first source,
    // so the result is null only when there are no sources.
    int at = -1;
    if (chromId != 0 && doc.m_entries.FindByChromObjectId(chromId, &at))
        if (Chrom3D* data = msDataOf(doc, doc.m_entries[at]))
            return data;
    return sources.front();
}

std::unique_ptr<Chrom2DDerived> ComputeTrace(Chrom3D& data, const Chan2DDerived& definition)
{
    auto trace = std::make_unique<Chrom2DDerived>();
    // The data are lent to the trace just for ReCompute. The link is cleared before the result is
    // checked, so the returned trace keeps no pointer to data it does not own.
    trace->SetChromL3D(&data);
    const int rc = trace->ReCompute(&definition);
    trace->SetChromL3D(nullptr);
    if (rc != 0 || trace->values.empty())
        return nullptr;
    return trace;
}

std::unique_ptr<GrChrom> TraceGraphic(const Chrom2D& trace, const CString& title)
{
    std::vector<double> x(trace.values.size());
    // With a start of 0.5, an offset of 0.1 and an interval of 0.01, point 10 lies at 0.5 + 0.1 +
    // 0.1 = 0.7.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = trace.startTime + trace.timeOffset + trace.sampleInterval * double(i);
    auto graphic = std::make_unique<GrChrom>();
    graphic->Init(std::move(x), trace.values);
    graphic->SetTitle(title);
    graphic->information = title;
    return graphic;
}

} // namespace massanalysis
