// Entries kept aside while their chromatogram is not shown: what a person processed or changed in one
// injection stays with its result and peaks when the navigator moves to another injection, and comes back
// when it returns, so that a series of standards can be calibrated one injection after the other and
// saved at the end. A kept entry holds no chromatogram: its channel is read again when it comes back.
#include "CollectRelatedResults.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

bool ReviewDoc::worthKeeping(const RvData& entry) const
{
    if (entry.m_pResult == nullptr)
        return false;
    // A stored result shown as a result set's load gave it is read again from the database.
    const bool resultsLoaded = m_eLoadedClass == kLoadedResults || m_eLoadedClass == kLoadedResultSets;
    if (resultsLoaded && entry.m_bStoredResult != 0 && !entry.HasChanges())
        return false;
    return entry.m_nProcessed != 0 || entry.HasChanges();
}

void ReviewDoc::parkShownEntries()
{
    // The saved states name entries that are about to go.
    EmptyUndoRedo();
    while (m_entries.GetSize() > 0) {
        RvData* main = GetMainEntry(m_entries[0], m_entries);
        if (main == nullptr)
            main = m_entries[0];
        const int before = m_entries.GetSize();
        RemoveEntry(main, true, worthKeeping(*main), false);
        if (m_entries.GetSize() == before) // an entry no family claims goes on its own
            deleteEntryFrom(m_entries[0], false);
    }
    m_pCurrentEntry = nullptr;
}

void ReviewDoc::takeBackParkedEntries(quint32 injectionId)
{
    RvDatas back;
    collectKeptEntries([injectionId](const Result& result) { return result.injId == injectionId; }, false,
                       back);
    restoreKeptEntries(back);
}

void ReviewDoc::collectKeptEntries(const std::function<bool(const Result&)>& belongs, bool dropUnprocessed,
                                   RvDatas& back)
{
    for (int i = 0; i < m_entriesAside.GetSize();) {
        RvData* kept = m_entriesAside[i];
        if (kept->m_pResult == nullptr || !belongs(*kept->m_pResult)) {
            ++i;
            continue;
        }
        if (kept->m_nProcessed != 0 || !dropUnprocessed) {
            m_entriesAside.RemoveAt(i);
            back.Add(kept);
        } else {
            const int before = m_entriesAside.GetSize();
            RemoveEntry(kept, false, false, true);
            if (m_entriesAside.GetSize() == before)
                ++i; // an entry no family claims stays where it is
        }
    }
}

void ReviewDoc::takeKeptState(Result* result, const RvData& kept)
{
    RvData* holder = m_entries.EntryOf(result);
    if (holder == nullptr)
        return;
    holder->CopyProcessingState(kept);
    holder->m_idA = kept.m_idA;
    holder->m_idB = kept.m_idB;
    holder->m_bSampleType30 = kept.m_bSampleType30;
    holder->m_bDataComplete = kept.m_bDataComplete;
    holder->m_nCarried = kept.m_nCarried;
}

void ReviewDoc::restoreKeptEntries(RvDatas& back)
{
    // Each kept family takes the place of the entry showing the same channel of its chromatogram, or
    // joins the entries; its members follow it as the loads announce them.
    while (back.GetSize() > 0) {
        RvData* kept = back[0];
        back.RemoveAt(0);
        Result* result = kept->m_pResult;
        m_nRowAnchor = -1;
        for (int e = 0; e < m_entries.GetSize(); ++e) {
            const Result* shown = m_entries[e]->m_pResult;
            if (shown != nullptr && shown->chromId == result->chromId && shown->channel == result->channel) {
                m_nRowAnchor = e;
                break;
            }
        }
        if (m_nRowAnchor != -1) {
            UpdateAllViews(nullptr, reviewhint::kResultInRow, result);
        } else {
            m_nInsertAt = -1;
            UpdateAllViews(nullptr, reviewhint::kResultFetched, result);
        }
        takeKeptState(result, *kept);
        int anchor = -1;
        m_entries.FindByResult(result, &anchor);
        Results related;
        CollectRelatedResults(result, related);
        for (Result* member : related) {
            ++anchor;
            int at = -1;
            if (member == nullptr || !back.FindByResult(member, &at))
                continue;
            RvData* memberEntry = back[at];
            back.RemoveAt(at);
            m_nInsertAt = anchor;
            UpdateAllViews(nullptr, reviewhint::kSubResult, member);
            takeKeptState(member, *memberEntry);
            memberEntry->m_pResult = nullptr; // its main result owns it
            delete memberEntry;
        }
        m_nInsertAt = -1;
        m_nRowAnchor = -1;
        // Without a view to take it, the kept entry keeps its result and goes back aside.
        if (m_entries.EntryOf(result) == nullptr) {
            m_entriesAside.Add(kept);
            continue;
        }
        kept->m_pResult = nullptr; // the entry the view made owns it now
        delete kept;
    }
}
