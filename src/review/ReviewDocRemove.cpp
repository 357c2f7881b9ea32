// Taking an entry out of the review with its family, or keeping the family aside to come back later.
#include "CollectRelatedResults.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/ResultSub.h>

namespace {

// Gives null for a missing result or one without a derived channel, so callers need no test of
// their own; the copy stays valid after the result resets its definition.
std::unique_ptr<Chan2DDerived> copyOf(const Result* result)
{
    if (result == nullptr || !result->derivedChannel)
        return nullptr;
    return std::make_unique<Chan2DDerived>(*result->derivedChannel);
}

// Strips what the entry only showed, so that a kept entry holds none of these pointers once rows
// and windows change. Entries that releaseEntryChroms handled arrive with m_bOwnsChrom at 0, so
// the delete concerns only those it skipped for having no 2D row.
void clearShownParts(RvData& entry)
{
    if (entry.m_bOwnsChrom != 0)
        delete entry.m_pChrom; // nothing else holds an object the entry owned
    entry.m_bOwnsChrom = 0;
    entry.m_pChrom = nullptr;
    entry.m_pGraphic = nullptr;
    entry.m_pGraphic2 = nullptr;
    entry.m_pWindow = nullptr;
    entry.m_pChromDB = nullptr;
    entry.m_pVial = nullptr;
    entry.m_pInjection = nullptr;
}

} // namespace

// The stored flag seeds the variable, so it survives when IsEntryComplete leaves the variable
// untouched.
void ReviewDoc::refreshDataComplete(RvData* entry)
{
    bool complete = entry->m_bDataComplete != 0;
    IsEntryComplete(entry, &complete);
    entry->m_bDataComplete = complete ? 1 : 0;
}

// Detaches the entry from its chromatograms without deleting them: the 2D one goes to removed2D
// and a 3D source to sources3D, both dealt with at the end of RemoveEntry. A null entry, or one
// without a 2D row, is left as it is.
void ReviewDoc::releaseEntryChroms(RvData* entry, bool keepAside, std::vector<ChromDB*>& removed2D,
                                   std::vector<Chrom3D*>& sources3D)
{
    int row = -1;
    if (entry == nullptr || !m_rows2D.FindChrom(entry->m_pChromDB, &row))
        return;
    // A result kept aside must not point at the chromatogram deleted with this call.
    if (entry->m_pResult != nullptr)
        entry->m_pResult->ClearFetchedChrom2D(keepAside);
    ChromDB* chrom = entry->m_pChromDB;
    // A channel computed from 3D data leaves its source to be judged once the whole family is gone.
    if (auto* derived = dynamic_cast<Chrom2DDerived*>(chrom); derived != nullptr && derived->GetChromL3D()) {
        // Several channels of a family can share one source; a second listing could hand
        // dropUnusedSource3D a source it has already deleted.
        if (std::find(sources3D.begin(), sources3D.end(), derived->GetChromL3D()) == sources3D.end())
            sources3D.push_back(derived->GetChromL3D());
        // RemoveEntry drops the sources before it deletes the 2D chromatograms, so the link is cut
        // before it can dangle.
        derived->SetChromL3D(nullptr);
    }
    // Listed once, because the last loop of RemoveEntry deletes whatever is in here.
    if (std::find(removed2D.begin(), removed2D.end(), chrom) == removed2D.end())
        removed2D.push_back(chrom);
    // The row lets go of the chromatogram before the row is deleted, because the object must live
    // until the last loop of RemoveEntry.
    m_rows2D[row]->m_pChrom = nullptr;
    m_rows2D.DeleteAt(row);
    entry->m_pChromDB = nullptr;
    int row3D = -1;
    if (keepAside || m_rows3D.FindChrom(entry->m_pChrom, &row3D)) {
        entry->m_pChrom = nullptr;
        entry->m_bOwnsChrom = 0;
    } else {
        entry->m_bOwnsChrom = 0; // the removed chromatogram is deleted with the call
        if (entry->m_pChrom == chrom)
            entry->m_pChrom = nullptr;
    }
}

// Expects the family's entries to have left m_entries already, or they would still count as users.
// An unused source outside m_rows3D is deleted; one with a row goes only with dropRows and
// otherwise stays loaded.
void ReviewDoc::dropUnusedSource3D(Chrom3D* source, bool dropRows)
{
    // Still shown, or still the source of a channel an entry shows.
    int at = -1;
    if (m_entries.FindByChrom(source))
        return;
    const bool hasEntry = m_entries.FindByChromDBId(source->id, &at);
    if (hasEntry) {
        const auto* derived = dynamic_cast<const Chrom2DDerived*>(m_entries[at]->m_pChromDB);
        if (derived != nullptr && derived->GetChromL3D() == source)
            return;
    }
    noteTemporary(source);
    int row = -1;
    const bool isRow = m_rows3D.FindChrom(source, &row);
    const bool goes = !isRow || dropRows;
    // The spare entry must not keep showing a chromatogram deleted here.
    if (m_spareEntry.m_pChrom == source && (!hasEntry || goes))
        m_spareEntry.m_pChrom = nullptr;
    if (isRow && dropRows)
        m_rows3D.DeleteAt(row);
    else if (!isRow)
        delete source;
}

void ReviewDoc::keepEntryAside(RvData* entry, const RvData& main, std::unique_ptr<Chan2DDerived> derivedCopy)
{
    int index = -1;
    // RemoveAt must leave the entry alive, unlike the DeleteAt in deleteEntryFrom, since the same
    // object is added to m_entriesAside below.
    if (m_entries.IndexOf(entry, &index))
        m_entries.RemoveAt(index);
    clearShownParts(*entry);
    if (entry != &main) {
        entry->m_pDerivedChan = nullptr;
        entry->CopyProcessingState(main);
        entry->m_bDataComplete = main.m_bDataComplete;
        entry->m_idB = main.m_idB;
    }
    // The result gave up its definition in RemoveEntry before the chromatograms were released, and
    // gets the copy here.
    if (entry->m_pResult != nullptr)
        entry->m_pResult->derivedChannel = std::move(derivedCopy);
    m_entriesAside.Add(entry);
}

void ReviewDoc::deleteEntryFrom(RvData* entry, bool fromKeptList)
{
    RvDatas& list = fromKeptList ? m_entriesAside : m_entries;
    int index = -1;
    if (!fromKeptList && m_pCurrentEntry == entry)
        m_pCurrentEntry = nullptr;
    if (list.IndexOf(entry, &index))
        list.DeleteAt(index);
}

// Removes the whole family, whichever member was passed, and returns the entry to show next, which
// may be null or the spare entry. When no main entry is found, the current entry comes back and
// nothing changes.
RvData* ReviewDoc::RemoveEntry(RvData* entry, bool dropRows, bool keepAside, bool fromKeptList)
{
    CWaitCursor wait;
    if (entry == nullptr || entry == &m_spareEntry)
        return m_pCurrentEntry;
    RvData* main = GetMainEntry(entry, m_entries);
    if (main == nullptr) {
        main = GetMainEntry(entry, m_entriesAside);
        // A family found only among the kept entries is already aside and cannot be put there
        // again.
        keepAside = false;
    }
    if (main == nullptr && entry->m_pResult != nullptr &&
        entry->m_pResult->IsKindOf(RUNTIME_CLASS(ResultSub)))
        main = entry;
    if (main == nullptr)
        return m_pCurrentEntry;

    refreshDataComplete(main);
    if (entry == m_pCurrentEntry)
        m_pCurrentEntry = nullptr;
    Results related;
    CollectRelatedResults(main->m_pResult, related);
    keepAside = keepAside && main->m_pResult != nullptr;

    // Derived-channel definitions go aside as copies; the results let go of their own.
    std::unique_ptr<Chan2DDerived> mainCopy;
    std::vector<std::unique_ptr<Chan2DDerived>> copies;
    if (keepAside) {
        main->m_idB = main->m_pResult->resultSetId;
        mainCopy = copyOf(main->m_pResult);
        main->m_pResult->derivedChannel.reset();
        for (Result* result : related) {
            copies.push_back(copyOf(result));
            result->derivedChannel.reset();
        }
    }

    RvData* next = nullptr;
    int p = -1;
    // The next entry is picked while positions still hold, taking the family to lie right behind
    // its main entry: with 10 entries, main at 2 and 3 related results, the index is 2 + 3 + 1 =
    // 6. Failing that, the entry before main serves, or the spare entry showing main's
    // chromatogram.
    if (main->m_pChromDB != nullptr && m_entries.IndexOf(main, &p)) {
        const int n = int(related.size());
        if (p + n + 1 < m_entries.GetSize() - 1)
            next = m_entries[p + n + 1];
        else if (p >= 1)
            next = m_entries[p - 1];
        else if (main->m_pChrom != nullptr && !dropRows && main->m_pChrom->derived == 0)
            next = FillSpareEntry(main->m_pChrom, nullptr, nullptr);
    }

    // Views hear of the leaving entry while its chromatograms and window are still attached.
    UpdateAllViews(nullptr, reviewhint::kEntryLeaving, main);
    wait.Restore();
    std::vector<RvData*> relatedEntries;
    for (Result* result : related) {
        RvData* relative = m_entries.EntryOf(result);
        // Null is pushed too, to keep this list in step with related and copies, which share one
        // index below.
        relatedEntries.push_back(relative);
        if (relative == nullptr)
            continue;
        refreshDataComplete(relative);
        UpdateAllViews(nullptr, reviewhint::kEntryLeaving, relative);
        wait.Restore();
    }

    std::vector<ChromDB*> removed2D;
    std::vector<Chrom3D*> sources3D;
    if (main->m_pResult != nullptr) {
        for (auto it = relatedEntries.rbegin(); it != relatedEntries.rend(); ++it)
            releaseEntryChroms(*it, keepAside, removed2D, sources3D);
        releaseEntryChroms(main, keepAside, removed2D, sources3D);
        UpdateAllViews(nullptr, reviewhint::kRows2D, static_cast<RvData*>(nullptr));
        wait.Restore();
    }

    // Markers are found by window, so they go before keepEntryAside clears m_pWindow.
    for (RvData* holder : relatedEntries) {
        int marker = -1;
        if (holder != nullptr && holder->m_pWindow != nullptr &&
            m_chromMarkers.FindKey(holder->m_pWindow, &marker))
            m_chromMarkers.DeleteAt(marker);
    }
    int marker = -1;
    if (main->m_pWindow != nullptr && m_chromMarkers.FindKey(main->m_pWindow, &marker))
        m_chromMarkers.DeleteAt(marker);

    if (keepAside) {
        keepEntryAside(main, *main, std::move(mainCopy));
        for (std::size_t i = 0; i < relatedEntries.size(); ++i)
            if (relatedEntries[i] != nullptr)
                keepEntryAside(relatedEntries[i], *main, std::move(copies[i]));
    } else {
        for (Result* result : related) {
            // relatedEntries was looked up in m_entries only, so members of a kept family have to
            // be found again by their result.
            RvDatas& list = fromKeptList ? m_entriesAside : m_entries;
            if (RvData* relative = list.EntryOf(result))
                deleteEntryFrom(relative, fromKeptList);
        }
        deleteEntryFrom(main, fromKeptList);
    }

    if (m_entries.GetSize() == 0 && m_pModFlags != nullptr &&
        m_pModFlags->m_nKind == PMModFlags::kOfLoadedResults)
        m_pModFlags->m_nKind = PMModFlags::kNone;
    for (Chrom3D* source : sources3D) {
        dropUnusedSource3D(source, dropRows);
        if (dropRows) {
            UpdateAllViews(nullptr, reviewhint::kRows3D);
            wait.Restore();
        }
    }
    // The spare entry stays current: it shows a chromatogram, not one of the entries.
    if (m_pCurrentEntry != nullptr && m_pCurrentEntry != &m_spareEntry && !m_entries.IndexOf(m_pCurrentEntry))
        m_pCurrentEntry = nullptr;
    for (ChromDB* chrom : removed2D) {
        // The spare entry offered as the next entry must not point at a chromatogram that goes now.
        if (m_spareEntry.m_pChrom == chrom)
            m_spareEntry.m_pChrom = nullptr;
        delete chrom;
    }
    return next;
}
