// The family of a result a processing run made: its members' entries follow the main entry in the order
// of the family, and each takes the channel the engine computed for it.
#include "CollectRelatedResults.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <model/data/Chrom2DDerived.h>

void ReviewDoc::announceRelatedResults(RvData& mainEntry, std::vector<std::unique_ptr<Chrom2DDerived>>& channels)
{
    Result* result = mainEntry.m_pResult;
    Results related;
    CollectRelatedResults(result, related);
    int at = -1;
    m_entries.IndexOf(&mainEntry, &at);
    for (int j = 0; j < int(related.size()); ++j) {
        Result* member = related[std::size_t(j)];
        member->mainResultId = result->id;
        m_nInsertAt = at + j + 1;
        UpdateAllViews(nullptr, reviewhint::kSubResult, member);
        RvData* entry = m_entries.EntryOf(member);
        if (entry == nullptr)
            continue;
        markChannelFamilyEntry(*entry, result->subResults.Contains(member));
        entry->m_bResultBorrowed = 1; // the main result owns its family
        for (auto& channel : channels)
            if (channel != nullptr && entry->m_pChrom == channel.get()) {
                entry->m_bOwnsChrom = 1;
                channel.release();
            }
    }
    m_nInsertAt = -1;
}
