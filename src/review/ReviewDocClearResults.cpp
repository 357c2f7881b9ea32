// When the samples behind the review changed elsewhere, the changed results keep only their integration:
// what identification and quantitation made of them rested on the samples as they were.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <model/data/Result.h>

namespace {

// Entries processed without a change hold a stored result, which stays as it is.
bool clearsResult(const RvData* entry)
{
    return entry != nullptr && !(entry->m_nProcessed != 0 && !entry->HasChanges());
}

} // namespace

void ReviewDoc::ClearResultsExceptIntegration()
{
    RvData* const current = m_pCurrentEntry;
    m_pCurrentEntry = nullptr;
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, current);
    for (RvDatas* list : {&m_entries, &m_entriesAside}) {
        for (int i = 0; i < list->GetSize(); ++i) {
            RvData* entry = (*list)[i];
            if (!clearsResult(entry))
                continue;
            if (entry->m_nProcessed != 0 && entry->m_pResult != nullptr)
                entry->m_pResult->ClearExceptIntegration();
            if (RvData::FetchSampleInfo(entry) && list == &m_entries)
                UpdateAllViews(nullptr, reviewhint::kRows2D, entry);
        }
    }
    if (current != nullptr) {
        m_pCurrentEntry = current;
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    }
}
