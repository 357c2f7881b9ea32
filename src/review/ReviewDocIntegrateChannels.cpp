// Re-applying an LC method that measures components on other channels of the injection: the main entry
// gives way to a new main entry whose result has a sub-result for each such channel, each with its entry
// right after the main entry.
#include "CollectRelatedResults.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <algorithm>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethLC.h>
#include <processing/ProcMethodSet.h>

void ReviewDoc::markChannelFamilyEntry(RvData& entry, bool subResult)
{
    MarkEntryQuantitated(entry);
    entry.m_bResultBorrowed = subResult ? 1 : 0;
    entry.m_bSubResult = subResult ? 1 : 0;
    int row = -1;
    if (m_rows2D.FindChrom(entry.m_pChromDB, &row))
        m_rows2D[row]->m_bResultBorrowed = entry.m_bResultBorrowed;
}

RvData* ReviewDoc::adoptComponentChannels(RvData* main, Chroms& list1, Chroms& list2, bool quiet)
{
    auto* method = dynamic_cast<ProcMethLC*>(m_pProcMeth);
    auto* chrom = main != nullptr ? dynamic_cast<Chrom2D*>(main->m_pChromDB) : nullptr;
    if (method == nullptr || chrom == nullptr || main->m_pResult == nullptr)
        return nullptr;
    ChromDB *own = main->m_pChromDB, *visco = nullptr, *lightScattering = nullptr;
    Chroms entryChroms, fetched;
    CollectEntryChroms(main, &own, &visco, &lightScattering, entryChroms);
    const bool resultData = m_eLoadedClass == kLoadedResults || m_eLoadedClass == kLoadedResultSets;
    std::unique_ptr<Result> made = ProcMethodSet::FixResultForComponentChannels(
        main->m_pResult, chrom, method, fetched, list1, entryChroms, &list2, m_pMethSet.get(), nullptr, false,
        false, resultData);
    if (made == nullptr)
        return nullptr;
    made->resultSetId = main->m_pResult->resultSetId;

    // The views make the entries where m_nInsertAt says: the main entry where the old one stands, its
    // sub-results after it.
    Result* result = made.release();
    UpdateAllViews(nullptr, reviewhint::kSubResult, result);
    ++m_nInsertAt;
    RvData* entry = m_entries.EntryOf(result);
    if (entry == nullptr) {
        // No view made the entry: nothing shows the new family, so the old entry stays as it was.
        delete result;
        for (ChromDB* c : fetched)
            delete c;
        return nullptr;
    }
    markChannelFamilyEntry(*entry, false);

    Results related;
    CollectRelatedResults(result, related);
    for (Result* member : related) {
        UpdateAllViews(nullptr, reviewhint::kSubResult, member);
        ++m_nInsertAt;
        RvData* memberEntry = m_entries.EntryOf(member);
        if (memberEntry == nullptr)
            continue;
        markChannelFamilyEntry(*memberEntry, result->subResults.Contains(member));
        // The channel the method fetched for the sub-result is the entry's to keep.
        if (auto at = std::find(fetched.begin(), fetched.end(), memberEntry->m_pChromDB);
            at != fetched.end()) {
            memberEntry->m_bOwnsChrom = memberEntry->m_pChrom == *at ? 1 : 0;
            if (memberEntry->m_bOwnsChrom != 0)
                fetched.erase(at);
        }
    }
    for (ChromDB* c : fetched)
        delete c;

    m_pCurrentEntry = entry;
    m_undo.DeleteAll();
    m_redo.DeleteAll();
    if (!quiet)
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, main);
    if (m_entries.IndexOf(main)) {
        // The new main entry shows the old one's chromatogram and takes over what the old entry owned,
        // so that removing the old entry leaves the chromatogram and its row alone.
        if (main->m_pChrom == entry->m_pChromDB) {
            entry->m_bOwnsChrom = main->m_bOwnsChrom;
            main->m_bOwnsChrom = 0;
        }
        main->m_pChrom = nullptr;
        main->m_pChromDB = nullptr;
        RemoveEntry(main, false, false, false);
    }
    m_pCurrentEntry = entry;
    return entry;
}
