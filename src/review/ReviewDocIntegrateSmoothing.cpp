// The channel table's edits of an entry's offset and smoothing: they go into the processing method's
// smoothing-and-offset set and the entry's channel follows, as re-applying the method makes it follow.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <dialogs/PMModFlags.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethParams.h>
#include <processing/ProcMethodSet.h>

namespace {

// Turns an offset or smoothing edit into a change of the processing method and brings the entry's
// channel into line with it. OnSmoothingOffsetChanged reads the new values from the channel
// itself, writes those that differ into the set smoothingSetFor picks, encodes the method,
// rebuilds the channel and re-applies the method. fixEntrySmoothing does the channel part for a
// whole family, from a main entry and the current method. Both hand the channel shown before to
// UpdateIonRatios once the fix has succeeded.
constexpr int kIntegrationPart = 2;

// Offset, kind and width must all match exactly; there is no tolerance.
bool smoothingEquals(const SmoothAndOffsetParams& made, const ChromDB& shown)
{
    return made.offset == shown.timeOffset && made.kind == shown.smoothKind &&
           made.width == shown.smoothWidth;
}

} // namespace

void ReviewDoc::fixEntrySmoothing(RvData* main)
{
    auto* chrom = main != nullptr ? dynamic_cast<Chrom2D*>(main->m_pChromDB) : nullptr;
    if (chrom == nullptr || main->m_pResult == nullptr || m_pProcMeth == nullptr)
        return;
    Chroms others;
    ChromDB *own = chrom, *visco = nullptr, *lightScattering = nullptr;
    // Sorts the family's channels into the viscometry one, the light-scattering one and the rest,
    // as the fix below takes them separately.
    CollectEntryChroms(main, &own, &visco, &lightScattering, others);
    // What each entry of the family shows now: the entries adopt what their results are linked to after.
    std::vector<std::pair<RvData*, ChromDB*>> shown{{main, main->m_pChromDB}};
    auto noteMember = [&](Result* member) {
        if (RvData* entry = member != nullptr ? m_entries.EntryOf(member) : nullptr)
            shown.emplace_back(entry, entry->m_pChromDB);
    };
    for (Result* sub : main->m_pResult->subResults)
        noteMember(sub);
    noteMember(main->m_pResult->GetLsResult());
    const bool resultData = m_eLoadedClass == kLoadedResults || m_eLoadedClass == kLoadedResultSets;
    // A false return leaves before any entry is updated or view told, so the noted channels are
    // simply dropped.
    if (!ProcMethodSet::FixChromsForSmoothingAndOffset(
            main->m_pResult, chrom, m_pProcMeth, dynamic_cast<Chrom2D*>(visco),
            dynamic_cast<Chrom2D*>(lightScattering), others, m_pMethSet.get(), nullptr, false, resultData))
        return;
    for (auto [entry, previous] : shown)
        UpdateIonRatios(entry, previous);
    UpdateAllViews(nullptr, reviewhint::kSmoothingProcessed);
}

// The channel must already carry the edited values when this is called. True is returned only when
// the channel could not be fixed, and then the closing kSmoothingProcessed hint is not sent.
bool ReviewDoc::OnSmoothingOffsetChanged(RvData* entry, bool checkChanged, int columnId, bool checked)
{
    ChromDB* chrom = entry != nullptr ? entry->m_pChromDB : nullptr;
    auto* chrom2D = dynamic_cast<Chrom2D*>(chrom);
    ProcMeth* method = m_pProcMeth;
    if (chrom2D != nullptr && entry->m_pResult != nullptr) {
        // Kind and width only make sense together: if exactly one is zero, both become zero. Kind
        // 2 with width 0 thus ends as no smoothing.
        if ((chrom->smoothKind == 0) != (chrom->smoothWidth == 0))
            chrom->smoothKind = chrom->smoothWidth = 0;
        // The result still tells how its channel was made, so comparing it with the channel's
        // edited values shows whether there is anything to rebuild.
        const bool unchanged = smoothingEquals(ProcMethodSet::SmoothingOf(*entry->m_pResult), *chrom);
        // An entry other than the current one may have been processed with another method. The
        // edit goes to the method its result names, if that is found and allowed, and otherwise to
        // the document's method.
        if (entry != m_pCurrentEntry) {
            const Result& result = *entry->m_pResult;
            ProcMeth* named = m_procMethCache.FindProcMethod(result.procMethName, result.procMethId,
                                                             result.procMethId == GetNULL_IDENT());
            if (named != nullptr && IsMethodAllowed(named))
                method = named;
        }
        ProcMethParams params;
        if ((checkChanged || !unchanged) && method != nullptr &&
            ProcMethParams::Decode(*method, params) == 0) {
            if (PMModFlags* flags = m_modFlagsCache.GetFlags(method))
                flags->SetModified(kIntegrationPart);
            // set refers into params, so the assignments below change only the decoded copy until
            // Encode writes it back.
            SmoothAndOffsetParams& set = smoothingSetFor(entry, params);
            bool copied = false, flipped = false;
            if (checkChanged) {
                // A tick that already has the stored value is no change: stored 0 and checked true
                // gives flipped, stored 1 and checked true does not.
                flipped = set.checked != (checked ? 1 : 0);
                set.checked = checked ? 1 : 0;
                copied = flipped;
            }
            // Only the edited column's values are copied, so an offset edit leaves the method's
            // smoothing as it was. Kind and width go together because either column can change
            // both through the normalisation above.
            if (columnId == kOffsetColumn && set.offset != chrom->timeOffset) {
                set.offset = chrom->timeOffset;
                copied = true;
            }
            if (columnId == kSmoothingColumn || columnId == kSmoothingWidthColumn) {
                copied = copied || set.kind != chrom->smoothKind || set.width != chrom->smoothWidth;
                set.kind = chrom->smoothKind;
                set.width = chrom->smoothWidth;
            }
            // The method is encoded only if a value really differed, and the views are told only
            // if it is the document's own method.
            if (copied) {
                params.Encode(*method);
                if (method == m_pProcMeth)
                    UpdateAllViews(nullptr, reviewhint::kSmoothingOffset);
            }
            // A changed tick has to be applied even when offset, kind and width are the same as
            // before.
            if (!unchanged || flipped) {
                const bool fixed =
                    ProcMethodSet::FixSmoothingAndOffset(entry->m_pResult, chrom2D, &set, false);
                if (fixed) {
                    UpdateIonRatios(entry, chrom);
                    UpdateAllViews(nullptr, reviewhint::kRows2D, entry);
                }
                // The undo states hold the channel that was just replaced.
                if (entry == m_pCurrentEntry) {
                    m_undo.DeleteAll();
                    m_redo.DeleteAll();
                }
                // The method is applied even after a failed fix; the failure is reported to the
                // caller only afterwards.
                ApplyProcMethod(entry, false);
                if (!fixed)
                    return true;
            }
        }
    }
    UpdateAllViews(nullptr, reviewhint::kSmoothingProcessed);
    return false;
}
