// Fetching stored chromatograms and results into review. The chromatogram view makes the entries when the
// document announces what it fetched; 3D data becomes a row shown through the spare entry. What the project
// or the user's rights do not allow is left out, and a loaded result carries the integration parameters of
// the method it was made with.
#include "CollectRelatedResults.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "ReviewProgressDlg.h"

#include <algorithm>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom3D.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethCache.h>
#include <model/data/ProcMethParams.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <processing/ProcMethodSet.h>
#include <resources/Resources.h>
#include <resources/reviewdoc_ids.h>

namespace {

constexpr int kPdaOption = 1;
constexpr int kMsOption = 5;
constexpr int kSpectralResultA = 3;
constexpr int kSpectralResultB = 4;
constexpr int kSampleTypeMarked = 30;

// What went wrong in one load, told once after it.
struct LoadOutcome
{
    bool notAllowed = false;
    bool notFetched = false;

    void Tell() const
    {
        // Both messages can follow one load, the one about rights first.
        if (notAllowed)
            AfxMessageBox(IDS_LOAD_NOT_ALLOWED, MB_OK | MB_ICONINFORMATION);
        if (notFetched)
            AfxMessageBox(IDS_LOAD_NOT_FETCHED, MB_OK | MB_ICONEXCLAMATION);
    }
};

// Removes every occurrence of the id; an id that is not in the list changes nothing.
void eraseId(Ids& ids, quint32 id)
{
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

} // namespace

// A type other than PDA is checked against the MS option, so callers pass 3D types only. Without a
// project context the answer is no.
bool ReviewDoc::projectAllows3D(int channelType) const
{
    const int option = channelType == ChromDB::kPDA ? kPdaOption : kMsOption;
    const ProjectContext* context = GetContext();
    return context != nullptr && context->HasOption(option);
}

// from is the first index the load did not reach. If five ids were cancelled after the third, from
// is 3 and the last two leave m_loadedIds.
void ReviewDoc::dropUnfetched(const Ids& ids, size_t from)
{
    for (size_t i = from; i < ids.size(); ++i)
        eraseId(m_loadedIds, ids[i]);
}

// Takes over the chromatogram and returns the entry the views made for it, or null. A failed fetch
// arrives as a null pointer, fails the cast and also gives null.
RvData* ReviewDoc::announceChrom2D(std::unique_ptr<ChromDB> fetched)
{
    auto* chrom = dynamic_cast<Chrom2D*>(fetched.get());
    if (chrom == nullptr)
        return nullptr;
    // Released before the announcement because a row may take ownership during it. From here until
    // the row check below, this method answers for the object.
    fetched.release();
    chrom->sampleSetId = GetNULL_IDENT();
    m_nInsertAt = -1;
    const int before = m_entries.GetSize();
    UpdateAllViews(nullptr, reviewhint::kChromFetched, chrom);
    // The chromatogram view's row owns it; without that view nobody would.
    if (!m_rows2D.FindChrom(chrom))
        delete chrom;
    // The views report nothing back, so a grown list is the only sign of success, and its last
    // entry is taken as the new one.
    return m_entries.GetSize() > before ? m_entries[m_entries.GetSize() - 1] : nullptr;
}

// The chromatogram must not be null. The result is the spare entry, the same object on each call,
// refilled for the newest row.
RvData* ReviewDoc::addRow3D(std::unique_ptr<ChromDB> chrom)
{
    if (m_rows3D.FindChromId(chrom->id) || chrom->derived != 0)
        return nullptr; // dropped here: a row has it already, or it is computed from another
    auto injection = std::make_unique<InjectionDB>();
    injection->Fetch(chrom->injId);
    // The chromatogram's own sample set id wins; the injection only fills a gap.
    if (ModelDb::IsNull(chrom->sampleSetId))
        chrom->sampleSetId = injection->GetSampleSetId();
    auto vial = std::make_unique<VialDB>();
    // A vial that could not be fetched still goes into the row, but says nothing about the sample
    // type.
    const bool vialFetched = vial->Fetch(injection->vialId) == 0;
    auto sampleSet = std::make_unique<SampleSetDB>();
    if (!ModelDb::IsNull(injection->GetSampleSetId()))
        sampleSet->Fetch(injection->GetSampleSetId());
    ChromDB* kept = chrom.release();
    // The spare entry must be filled before the release calls below, after which these get() calls
    // would give null. It borrows the objects; the row receives them.
    RvData* spare = FillSpareEntry(kept, vial.get(), injection.get());
    if (vialFetched)
        spare->m_bSampleType30 = vial->sampleType == kSampleTypeMarked ? 1 : 0;
    m_rows3D.Add(new FullChrom(sampleSet.release(), vial.release(), injection.release(), kept, true));
    return spare;
}

void ReviewDoc::LoadChromatograms(Ids& ids, bool progress)
{
    CWaitCursor wait;
    m_bCancelled = 0;
    const int entriesBefore = m_entries.GetSize();
    RvData* chosen = nullptr;
    bool rowAdded = false;
    LoadOutcome outcome;
    // Declared outside the block because the index reached is needed after a cancel.
    size_t i = 0;
    {
        // The block ends the dialog's life before the views switch and messages appear.
        ReviewProgressDlg dialog(this, static_cast<int>(ids.size()), progress);
        for (; i < ids.size() && !m_bCancelled; ++i) {
            dialog.Before(static_cast<int>(i));
            const quint32 id = ids[i];
            const int type = ChromDB::TypeFromId(id);
            // The type is known from the id alone, so rights can be checked before anything is
            // fetched. An id of another type is passed over without a message.
            if (type == ChromDB::k2D) {
                std::unique_ptr<ChromDB> fetched = ChromDB::FetchPoly(id);
                RvData* made = announceChrom2D(std::move(fetched));
                if (made == nullptr)
                    outcome.notFetched = true;
                wait.Restore();
                // Only the first choice counts. If this fetch made no entry, the last one already
                // listed is taken.
                if (chosen == nullptr && m_entries.GetSize() > 0)
                    chosen = m_entries[m_entries.GetSize() - 1];
            } else if (type == ChromDB::kPDA || type == ChromDB::kMS) {
                if (!projectAllows3D(type)) {
                    // The id is taken out of the loaded ones because its data will not be shown.
                    eraseId(m_loadedIds, id);
                    outcome.notAllowed = true;
                    continue;
                }
                std::unique_ptr<ChromDB> fetched = ChromDB::FetchPoly(id);
                if (!fetched) {
                    outcome.notFetched = true;
                    continue;
                }
                if (RvData* spare = addRow3D(std::move(fetched))) {
                    rowAdded = true;
                    // The spare entry is shared, so if it is chosen and more 3D ids follow, it
                    // shows the last one added when the loop ends.
                    if (chosen == nullptr)
                        chosen = spare;
                    announceMsTraces(dynamic_cast<Chrom3D*>(spare->m_pChrom));
                }
            }
        }
    }
    // A cancel is noticed at the loop's test, after the index has moved on, so the item in
    // progress still counts as handled.
    if (m_bCancelled)
        dropUnfetched(ids, i);
    if (rowAdded) {
        UpdateAllViews(nullptr, reviewhint::kRows3D);
        wait.Restore();
    }
    // Nothing new to show: fall back to the first entry there is.
    if (chosen == nullptr && m_entries.GetSize() > 0)
        chosen = m_entries[0];
    if (chosen != nullptr && chosen->m_pChrom != nullptr && m_pMethSet &&
        ProcMethodSet::Do3D(*m_pMethSet, *chosen->m_pChrom)) {
        // 3D data the method set processes as such becomes current the full way, which brings back
        // results of it kept aside.
        m_bBusy = 1;
        // The busy mark is held for the whole switch, so commands that test m_bBusy do nothing
        // meanwhile.
        MakeEntryCurrent(chosen->m_pChrom);
        m_bBusy = 0;
    } else if (chosen != nullptr) {
        RvData* previous = m_pCurrentEntry;
        m_pCurrentEntry = chosen;
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, previous);
        wait.Restore();
    }
    // Undo steps are dropped only when the list grew; new 3D rows alone do not do it here.
    if (m_entries.GetSize() > entriesBefore)
        EmptyUndoRedo();
    outcome.Tell();
}

void ReviewDoc::LoadResults(Ids& ids, bool progress)
{
    CWaitCursor wait;
    m_bCancelled = 0;
    LoadOutcome outcome;
    const int entriesBefore = m_entries.GetSize();
    // Each id is noted once, however often it is loaded.
    for (quint32 id : ids)
        if (std::find(m_loadedResultIds.begin(), m_loadedResultIds.end(), id) == m_loadedResultIds.end())
            m_loadedResultIds.Add(id);
    size_t i = 0;
    {
        ReviewProgressDlg dialog(this, static_cast<int>(ids.size()), progress);
        for (; i < ids.size() && !m_bCancelled; ++i) {
            dialog.Before(static_cast<int>(i));
            bool isMs = false;
            if (!Result::IsResultAllowed(Result::GetResultTypeAndIdMSresults(ids[i], isMs), isMs)) {
                eraseId(m_loadedIds, ids[i]);
                outcome.notAllowed = true;
                continue;
            }
            std::unique_ptr<Result> fetched = Result::FetchPoly(ids[i]);
            if (!fetched) {
                outcome.notFetched = true;
                continue;
            }
            // The mark is only set here, never cleared, so one spectral result among many is
            // enough.
            if (fetched->resultType == kSpectralResultA || fetched->resultType == kSpectralResultB)
                m_bSpectralResults = 1;
            Result* result = fetched.get();
            UpdateAllViews(nullptr, reviewhint::kResultFetched, result);
            // The entry the view made owns the result from here; without one it goes with `fetched`.
            if (m_entries.EntryOf(result) == nullptr)
                continue;
            // Ownership is given up only now that an entry holds the result. The plain pointer
            // stays valid for the steps below.
            fetched.release();
            wait.Restore();
            // Without a usable method the result stays loaded, but gets neither integration
            // parameters nor criteria from it.
            std::unique_ptr<ProcMeth> method = resultMethod(*result, outcome.notAllowed);
            giveOwnIntegrationParams(*result, method.get(), false);
            ProcMethParams params;
            const bool decoded = method && ProcMethParams::Decode(*method, params) == 0;
            // Criteria are not stored with the peaks: the result's method gives them again.
            if (decoded) {
                Component::GiveCriteria(result->peaks, params.components);
                result->criteria = params.resultCriteria;
            }
            Results related;
            // The relatives come with the fetched result and are announced one by one, so that
            // they have entries before their parameters are looked up.
            CollectRelatedResults(result, related);
            for (Result* member : related) {
                UpdateAllViews(nullptr, reviewhint::kSubResult, member);
                wait.Restore();
                // A member that has parameters of either kind keeps them.
                if (!member->intParams && !member->tarnwickParams)
                    giveOwnIntegrationParams(*member, method.get(), true);
                if (decoded)
                    Component::GiveCriteria(member->peaks, params.components);
            }
        }
    }
    if (m_bCancelled)
        dropUnfetched(ids, i);
    // Only entries added by this load are marked as stored and unchanged; earlier ones keep their
    // state.
    for (int e = entriesBefore; e < m_entries.GetSize(); ++e) {
        RvData* entry = m_entries[e];
        entry->m_nProcessed = 1;
        entry->m_bStoredResult = 1;
        entry->m_bStale = 0;
        entry->m_bUnsaved = 0;
    }
    if (m_entries.GetSize() > entriesBefore)
        EmptyUndoRedo();
    if (m_entries.GetSize() > 0) {
        RvData* previous = m_pCurrentEntry;
        // The first new entry becomes current: with four entries before and six now, that is index
        // 4. If none was added, it is index 0.
        m_pCurrentEntry = m_entries[m_entries.GetSize() > entriesBefore ? entriesBefore : 0];
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, previous);
        wait.Restore();
    }
    outcome.Tell();
}

std::unique_ptr<ProcMeth> ReviewDoc::resultMethod(const Result& result, bool& notAllowed)
{
    std::unique_ptr<Method> fetched = Method::FetchPoly(result.procMethId);
    // For a moment two pointers hold one object. If the cast fails, the fetched one frees it;
    // otherwise it is released just below, before any other return.
    std::unique_ptr<ProcMeth> method(dynamic_cast<ProcMeth*>(fetched.get()));
    if (!method)
        return nullptr;
    fetched.release();
    if (!IsMethodAllowed(method.get())) {
        // The caller's mark is only raised, so the message comes once after the load, however many
        // methods were refused.
        notAllowed = true;
        return nullptr;
    }
    // A method whose algorithm the project no longer offers says nothing about how the result was made.
    if (!ProcMethCache::CheckProcMethodIntegrationAlgorithm(method.get(), false))
        return nullptr;
    return method;
}

// Does nothing without a method or an entry for the result. With classicOnly the classic
// parameters are stored even if the method has the other kind.
void ReviewDoc::giveOwnIntegrationParams(Result& result, ProcMeth* method, bool classicOnly)
{
    RvData* entry = method != nullptr ? m_entries.EntryOf(&result) : nullptr;
    if (entry == nullptr)
        return;
    // The parameters depend on the entry's place in its family, which they are asked for as current.
    RvData* const current = m_pCurrentEntry;
    // The views are not told of this short switch, and the former entry is put back before any
    // return below.
    m_pCurrentEntry = entry;
    ProcMethParams decoded;
    const IntParam* classic = GetCurrentIntParam(decoded, method);
    // Algorithm 0 has the classic parameters only, so the second kind is not asked for.
    const TarnwickIntParam* curvature =
        classic != nullptr && decoded.intAlgorithm != 0 ? GetCurrentTarnwickParam(decoded, method) : nullptr;
    m_pCurrentEntry = current;
    if (classic == nullptr)
        return;
    // The values are assigned, not the pointers, because the pointers may lead into decoded, which
    // ends with this call. One kind is stored, never both.
    if (curvature != nullptr && !classicOnly)
        result.tarnwickParams = *curvature;
    else
        result.intParams = *classic;
}
