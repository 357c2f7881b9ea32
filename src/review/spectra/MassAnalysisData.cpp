#include "MassAnalysisData.h"

#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/ModelDb.h>
#include <review/FullChrom.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <views/GrChrom.h>
#include <vector>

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
    if (auto* derived = dynamic_cast<Chrom2DDerived*>(shown); derived != nullptr && derived->GetChromL3D() != nullptr)
        return derived->GetChromL3D();
    if (!ModelDb::IsNull(shown->id) && doc.m_rows3D.FindChromId(shown->id, &row))
        return dynamic_cast<Chrom3D*>(doc.m_rows3D[row]->m_pChrom);
    if (shown->derived != 0 && !ModelDb::IsNull(shown->origChanId) && doc.m_rows3D.FindChromId(shown->origChanId, &row))
        return dynamic_cast<Chrom3D*>(doc.m_rows3D[row]->m_pChrom);
    return nullptr;
}

std::unique_ptr<Chrom2DDerived> ComputeTrace(Chrom3D& data, const Chan2DDerived& definition)
{
    auto trace = std::make_unique<Chrom2DDerived>();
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
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = trace.startTime + trace.timeOffset + trace.sampleInterval * double(i);
    auto graphic = std::make_unique<GrChrom>();
    graphic->Init(std::move(x), trace.values);
    graphic->SetTitle(title);
    graphic->information = title;
    return graphic;
}

} // namespace massanalysis
