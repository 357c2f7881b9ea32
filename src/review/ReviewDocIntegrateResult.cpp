// An entry's result made to fit the current method (PrepareEntryResult), and the processing state and
// stamp carried through a result family (StampEntryResults).
#include "ChromCurve.h"
#include "CollectRelatedResults.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "ReviewResultType.h"
#include "ReviewStamp.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2D.h>
#include <model/data/ResultGPCV.h>
#include <processing/ProcMethodSet.h>
#include <views/GrChrom.h>

namespace {

// Replaces an entry's result when its type does not fit the current method, and carries processing
// state, stamps and channels through a result family. PrepareEntryResult works on the family's
// main entry unless told to keep to the one entry; replacing that result dissolves the family, so
// the member entries are removed. StampEntryResults goes the other way: it takes one entry as the
// source, updates the main first and then the related entries. On request it has reattachEntry
// point each of them at the channel its result is now linked to.
int derivedFrom3D(const RvData& entry)
{
    if (entry.m_pChromDB == nullptr || entry.m_pChromDB->derived != 1 || entry.m_pChrom == nullptr)
        return 0;
    return entry.m_pChrom->dataType;
}

// The cast to ResultGPC is made only after the runtime class check; a null result counts as having
// no viscometry.
bool hasViscometry(const Result* result)
{
    return result != nullptr && result->IsKindOf(RUNTIME_CLASS(ResultGPCV)) &&
           static_cast<const ResultGPC*>(result)->GetViscoResult() != nullptr;
}

} // namespace

// Returns 1 only when there is no entry or no channel, and 0 both when the result already fits and
// when it was replaced. The result's old contents, peaks included, are not carried over.
int ReviewDoc::PrepareEntryResult(RvData* entry, bool withViscometry, bool entryOnly)
{
    CWaitCursor wait;
    if (entry == nullptr || entry->m_pChromDB == nullptr)
        return 1;
    RvData* owner = entry;
    if (entry->m_pResult != nullptr && !entryOnly) {
        // The main entry may have been set aside, so m_entriesAside is searched too; if neither
        // list has it, the entry is treated as its own owner.
        RvData* main = GetMainEntry(entry, m_entries);
        if (main == nullptr)
            main = GetMainEntry(entry, m_entriesAside);
        if (main != nullptr)
            owner = main;
    }
    ResultTypeCase c;
    c.methodType = m_pProcMeth != nullptr ? m_pProcMeth->processingType : 1;
    c.viscometry = withViscometry && hasViscometry(owner->m_pResult);
    c.derivedFrom3D = derivedFrom3D(*owner);
    c.autoTest = Environment::IsTolvane2AutoTest();
    const int type = ResultTypeForMethod(c);
    if (owner->m_pResult != nullptr && owner->m_pResult->resultType == type)
        return 0;

    // The old result is deleted last, after its resultSetId has been read and the entry points to
    // the new one. A borrowed result belongs to someone else: it is neither deleted nor asked for
    // its resultSetId, and from here on the entry owns what it holds.
    auto freshResult = [&](RvData& e, int resultType) {
        std::unique_ptr<Result> made = Result::Make(resultType);
        made->RegisterChrom2D(e.m_pChromDB);
        ProcMethodSet::AssignSampleInfo(e.m_pChromDB, made.get(), e.m_pVial);
        Result* old = e.m_bResultBorrowed != 0 ? nullptr : e.m_pResult;
        if (old != nullptr) {
            old->ClearFetchedChrom2D(false);
            made->resultSetId = old->resultSetId;
        }
        e.m_pResult = made.release();
        e.m_bResultBorrowed = 0;
        e.m_bSubResult = 0;
        ClearProcessingState(e);
        delete old;
    };
    bool removed = false;
    if (owner->m_pResult != nullptr && !entryOnly) {
        // The family is dissolved: every member with an entry leaves the review with a result of its own.
        Results related;
        // The family is gathered into a separate list up front, because the loop replaces and
        // deletes the results it walks through.
        CollectRelatedResults(owner->m_pResult, related);
        const bool resultData = m_eLoadedClass == kLoadedResults || m_eLoadedClass == kLoadedResultSets;
        for (Result* member : related) {
            RvData* f = m_entries.EntryOf(member);
            if (f == nullptr || f == owner)
                continue;
            // For types 3 and 4 a member without m_pChrom gets type 1 instead; with m_pChrom set
            // it gets the same type as the owner.
            freshResult(*f, (type == 3 || type == 4) && f->m_pChrom == nullptr ? 1 : type);
            // Both pointers are moved to the owner before RemoveEntry, otherwise they would still
            // name an entry that has left the review.
            if (m_pCurrentEntry == f)
                m_pCurrentEntry = owner;
            if (entry == f)
                entry = owner;
            RemoveEntry(f, resultData, false, false);
            removed = true;
        }
    }
    freshResult(*owner, type);
    if (removed)
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, nullptr);
    // entry may by now be the owner, so a call made for a removed member still refreshes the
    // views. The old selection indexes peaks that no longer exist and is cleared before the views
    // read it.
    if (entry == m_pCurrentEntry) {
        entry->m_nSelPeak = -1;
        entry->m_nSel4 = entry->m_nSel5 = 0;
        UpdateAllViews(nullptr, reviewhint::kEntryChanged, nullptr);
        UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
        if (!entry->m_pResult->peaks.empty())
            UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
    }
    return 0;
}

// Does nothing when the result has no Chrom2D, or when the channel is already shown and force is
// false. With force and an unchanged channel only the curves and rows are refreshed.
void ReviewDoc::reattachEntry(RvData& shown, bool force)
{
    auto* now = shown.m_pResult != nullptr ? dynamic_cast<Chrom2D*>(shown.m_pResult->GetChrom2D()) : nullptr;
    ChromDB* before = shown.m_pChromDB;
    if (now == nullptr || (now == before && !force))
        return;
    int row = -1;
    // The row is looked up by the old channel, so this has to come before the pointers are
    // switched.
    const bool hasRow = m_rows2D.FindChrom(before, &row);
    if (now != before) {
        if (shown.m_pChrom == before) {
            shown.m_pChrom = now;
            // The new channel belongs to the result, so neither the entry nor the row may delete
            // it.
            shown.m_bOwnsChrom = 0;
        }
        shown.m_pChromDB = now;
        if (hasRow) {
            m_rows2D[row]->m_pChrom = now;
            m_rows2D[row]->m_bOwnsChrom = false;
        }
        // The channel shown before was the review's own, as removing the entry would have deleted it.
        if (!chromStillShown(before))
            delete before;
    }
    const auto points = ChromCurve(*now);
    for (GrChrom* graphic : {shown.m_pGraphic, shown.m_pGraphic2})
        if (graphic != nullptr)
            graphic->Init(points);
    if (hasRow)
        UpdateAllViews(nullptr, reviewhint::kRows2D, static_cast<RvData*>(nullptr));
}

// With stateOnly the family gets the processing state but no user, computer or method. takeMethod
// matters only for the main result; the other members take the method whenever they are stamped.
void ReviewDoc::StampEntryResults(RvData* entry, bool takeMethod, bool stateOnly, bool reattach, bool force)
{
    if (entry == nullptr || entry->m_pResult == nullptr)
        return;
    RvData* main = GetMainEntry(entry, m_entries);
    if (main == nullptr)
        main = entry;
    if (main->m_pResult == nullptr)
        return;
    const Result& source = *entry->m_pResult;
    const CString processedBy = ProcessedByCurrentUser();
    auto stamp = [&](Result& r, bool method) {
        if (method) {
            r.procMethName = source.procMethName;
            r.procMethId = source.procMethId;
        }
        r.processedBy = processedBy;
        r.computer = source.computer;
        r.comments.Empty();
        r.processed = source.processed;
    };
    // When a member was processed, its main takes its id from the member's mainResultId, and its
    // state and processed time from the member as well.
    if (main != entry) {
        main->m_pResult->id = source.mainResultId;
        main->CopyProcessingState(*entry);
        main->m_pResult->processed = source.processed;
        if (!stateOnly)
            stamp(*main->m_pResult, takeMethod);
        if (reattach)
            reattachEntry(*main, force);
    }
    Results family;
    CollectRelatedResults(main->m_pResult, family);
    // Sub-results are added explicitly so that each non-null one is in the list whatever
    // CollectRelatedResults gathered.
    for (Result* sub : main->m_pResult->subResults)
        if (sub != nullptr)
            family.Add(sub);
    for (Result* q : family) {
        // Done before the entry lookup, so a related result without an entry still gets the main's
        // id.
        if (main == entry)
            q->mainResultId = main->m_pResult->id;
        // The entry's own result is the source of the stamp and is skipped, as are results that no
        // entry shows.
        RvData* g = q == entry->m_pResult ? nullptr : m_entries.EntryOf(q);
        if (g == nullptr)
            continue;
        g->CopyProcessingState(*entry);
        if (!stateOnly)
            stamp(*q, true);
        if (reattach)
            reattachEntry(*g, force);
    }
}
