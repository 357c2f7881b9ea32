// Manual integration in review: the parameters that apply to the current entry, the checks before a
// manual edit, and deleting a peak by hand through the engine.
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "ReviewStamp.h"

#include <base/data/SysPolicyBase.h>
#include <dialogs/LcIntFormView.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultLS.h>
#include <model/data/VialDB.h>
#include <model/ui/ShellFrame.h>
#include <processing/Proc.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/integrate_ids.h>

namespace {

// Supplies the parameters, checks and engine call behind a manual peak edit on the current entry.
// DeletePeak drives the sequence: it validates the entry, lets PrepareManualIntegration refuse
// unsuitable channels, optionally re-applies the method, saves an undo state and only then erases
// the peak. The engine works on the shortened list; its status decides between finishManualEdit,
// which marks and stamps the result, and a restore from the undo state. The parameter getters
// choose between the ordinary and the auxiliary set by the entry's place in its result family, and
// they return pointers into a ProcMethParams that the caller owns.
constexpr int kUndoManualIntegration = 4;

bool listsResult(const Results& list, const Result* result)
{
    for (const Result* r : list)
        if (r == result)
            return true;
    return false;
}

// The entry's result belongs to the light-scattering part of its family.
bool isAuxiliaryEntry(const Result* result, const Result* mainResult)
{
    if (result == nullptr)
        return false;
    if (result->IsKindOf(RUNTIME_CLASS(ResultLS)))
        return true;
    // A result that is not itself a ResultLS still counts when the main result's light-scattering
    // result is that object or lists it. The comparison is by address, so a copy with equal
    // contents would not match.
    const Result* ls = mainResult != nullptr ? mainResult->GetLsResult() : nullptr;
    return ls != nullptr && (ls == result || listsResult(ls->subResults, result));
}

} // namespace

// The returned pointer points into decoded, so it is valid only as long as the caller's object
// lives. Null means there is no method, the method is not a ProcMethLC, or decoding failed; a
// missing current entry is no failure and gives the ordinary set.
IntParam* ReviewDoc::GetCurrentIntParam(ProcMethParams& decoded, ProcMeth* method)
{
    ProcMeth* m = method != nullptr ? method : m_pProcMeth;
    if (m == nullptr || !m->IsKindOf(RUNTIME_CLASS(ProcMethLC)) || ProcMethParams::Decode(*m, decoded) != 0)
        return nullptr;
    RvData* entry = m_pCurrentEntry;
    RvData* main = entry != nullptr ? GetMainEntry(entry, m_entries) : nullptr;
    const bool auxiliary = entry != nullptr && entry->m_pChromDB != nullptr &&
                           isAuxiliaryEntry(entry->m_pResult, (main != nullptr ? main : entry)->m_pResult);
    return auxiliary ? &decoded.auxIntParam : &decoded.intParam;
}

// Compares the address GetCurrentIntParam returned with decoded.auxIntParam, so both getters
// follow one choice and cannot disagree about the entry.
TarnwickIntParam* ReviewDoc::GetCurrentTarnwickParam(ProcMethParams& decoded, ProcMeth* method)
{
    const IntParam* classic = GetCurrentIntParam(decoded, method);
    if (classic == nullptr)
        return nullptr;
    return classic == &decoded.auxIntParam ? &decoded.auxTarnwick : &decoded.tarnwick;
}

// Returns true when nothing stands in the way, including when there is nothing to check. A failed
// check asks the shell frame, if there is one, for the processing method window before returning
// false.
bool ReviewDoc::CheckIntegrationEvents()
{
    if (FindViewOfClass(RUNTIME_CLASS(LcIntFormView)) != nullptr)
        return true;
    ProcMethParams decoded;
    IntParam* params = GetCurrentIntParam(decoded);
    // Only the classic parameters carry timed events.
    if (params == nullptr || decoded.intAlgorithm != 0)
        return true;
    CString message;
    if (LcIntFormView::CheckEvents(params, &message, false, nullptr))
        return true;
    if (ShellFrame* frame = ShellFrame::Get())
        frame->OnReviewSideCommand(ID_PROCESSING_METHOD_WINDOW);
    return false;
}

// The reference points into params, so a change made through it reaches the method only once
// params is encoded again. The sub-result flag is tested first; after that, only an entry that is
// not its own main can get the light-scattering set.
SmoothAndOffsetParams& ReviewDoc::smoothingSetFor(RvData* entry, ProcMethParams& params)
{
    if (entry->m_bSubResult != 0)
        return params.smoothSub;
    RvData* main = GetMainEntry(entry, m_entries);
    const bool ls = main != nullptr && main != entry && isAuxiliaryEntry(entry->m_pResult, main->m_pResult);
    return ls ? params.smoothLs : params.smoothMain;
}

bool ReviewDoc::checkManualSmoothing(RvData* entry, ProcMethParams& params)
{
    // The peaks are edited on the channel processing integrates: the one the set makes of the stored
    // channel, or the stored channel itself when the set smooths nothing.
    const auto* derived = dynamic_cast<const Chrom2DDerived*>(entry->m_pChromDB);
    // A channel that is not derived, or has lost its source, is compared as if made with default
    // parameters. A derived channel made with width 5 fails against a set that now says 7.
    const SmoothAndOffsetParams shown =
        derived != nullptr && derived->GetSource2D() != nullptr ? derived->madeWith : SmoothAndOffsetParams{};
    const SmoothAndOffsetParams& set = smoothingSetFor(entry, params);
    return shown.offset == set.offset && shown.kind == set.kind && shown.width == set.width;
}

// A missing channel, a sub-result entry or an undecodable method is refused silently; only a
// smoothing mismatch shows a message. Without a method params keeps its defaults, and the channel
// is compared with those.
bool ReviewDoc::PrepareManualIntegration()
{
    RvData* entry = m_pCurrentEntry;
    if (entry == nullptr || entry->m_pChromDB == nullptr)
        return false;
    if (entry->m_bSubResult != 0)
        return false;
    ProcMethParams params;
    if (m_pProcMeth != nullptr && ProcMethParams::Decode(*m_pProcMeth, params) != 0)
        return false;
    if (!checkManualSmoothing(entry, params)) {
        AfxMessageBox(IDS_MANUAL_INTEGRATION_REFUSED, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// main and entry are in-out: re-applying the method can change the entry list, so both are looked
// up again and the caller must use the new values. False means the edit must not go on.
bool ReviewDoc::reapplyBeforeManualEdit(RvData*& main, RvData*& entry, bool& complete)
{
    if (!ViewsAgree(reviewhint::kValidateMethodFields))
        return false;
    // Kept only to compare addresses afterwards. If the result object was replaced, the caller's
    // peak index refers to a list that is gone, so the edit stops with a message.
    const Result* before = entry->m_pResult;
    Chroms list1, list2;
    ReapplyMethodToEntry(main, entry, list1, list2, false);
    main = GetMainEntry(m_pCurrentEntry, m_entries);
    entry = m_pCurrentEntry;
    if (entry == nullptr || entry->m_pResult != before) {
        AfxMessageBox(Resources::string(IDS_RESULT_REPLACED) + "\n" +
                          Resources::string(IDS_RESULT_REPLACED_HINT),
                      MB_OK);
        return false;
    }
    if (main == nullptr)
        return false;
    IsEntryComplete(entry, &complete);
    // The injection now names another vial or sample set than the entry holds. When the sample
    // information is fetched anew the entry counts as unprocessed, until finishManualEdit sets the
    // flag again.
    if (entry->m_pInjection != nullptr &&
        (entry->m_pVial->id != entry->m_pInjection->vialId ||
         entry->m_pResult->sampleSetId != entry->m_pInjection->sampleSetId) &&
        RvData::FetchSampleInfo(entry))
        entry->m_nProcessed = 0;
    return true;
}

// Must run before the peak list is touched, because the saved state is what a failed engine run is
// restored from. Redo states are dropped since they would follow on from a state this edit
// replaces.
void ReviewDoc::pushManualUndo(RvData* main, RvData* entry, int kind)
{
    int mainPos = -1;
    if (!m_entries.IndexOf(main, &mainPos))
        return;
    int entryPos = -1;
    m_entries.IndexOf(entry, &entryPos);
    m_undo.Push(main, kind, entryPos);
    m_redo.DeleteAll();
}

int ReviewDoc::runManualEngine(RvData* main, RvData* entry, int type, double time1, double time2)
{
    ProcMethParams params;
    const bool branded = m_pProcMeth != nullptr && ProcMethParams::Decode(*m_pProcMeth, params) == 0 &&
                         params.intAlgorithm != 0 && SysPolicyBase::DoTarnwickManInt1154Way();
    Chroms companions, out;
    // Only sub-results that have an entry contribute a channel; the others are skipped, so
    // companions can be shorter than subResults.
    for (Result* sub : main->m_pResult->subResults)
        if (RvData* subEntry = m_entries.EntryOf(sub))
            companions.push_back(subEntry->m_pChromDB);
    const int status =
        Proc::ManIntegrate(entry->m_pChromDB, entry->m_pResult, m_pProcMeth, entry->m_pVial,
                           m_bManualIntOption != 0, branded, Proc::ManualType(type), entry->m_nSelPeak,
                           main->m_pResult, companions, &out, 1, time1, time2, nullptr, nullptr);
    // The entry holds a plain pointer to a channel the result owns, so it is read again after the
    // engine has had the chance to change it.
    entry->m_pDerivedChan = entry->m_pResult->derivedChannel.get();
    return status;
}

// The flags and the result's own stamp are set first because StampEntryResults copies both from
// this entry to its family. The views are told last, when the family is consistent.
void ReviewDoc::finishManualEdit(RvData* entry, bool complete)
{
    entry->m_nProcessed = 1;
    entry->m_bUnsaved = 0;
    entry->m_nIntegrated = 0;
    entry->m_nManualInt = 1;
    entry->m_nQuantitated = 0;
    entry->m_bStoredResult = 0;
    StampProcessedResult(*entry->m_pResult);
    if (complete)
        StampEntryResults(entry, true, false, false, false);
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
    if (!entry->m_pResult->peaks.empty())
        UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
}

// The engine runs only when runEngine is exactly 1. With another value the peak leaves the list
// and the selection moves, but no flag, stamp or view hint follows from here.
bool ReviewDoc::DeletePeak(int peakIndex, int runEngine, bool pushUndo)
{
    RvData* entry = m_pCurrentEntry;
    if (entry == nullptr || entry->m_pResult == nullptr || entry->m_pChromDB == nullptr ||
        entry->m_pVial == nullptr || peakIndex < 0 || peakIndex >= int(entry->m_pResult->peaks.size()))
        return false;
    RvData* main = GetMainEntry(entry, m_entries);
    if (main == nullptr) {
        m_nInsertAt = -1;
        return false;
    }
    Proc::ManualType kind = Proc::kDeletePeak;
    if (!ViewsAgree(reviewhint::kValidateMethodFields) || !PrepareManualIntegration())
        return false;
    bool complete = false;
    if (runEngine == 1 && !reapplyBeforeManualEdit(main, entry, complete)) {
        m_nInsertAt = -1;
        return false;
    }
    // Taken after the method was re-applied, since entry may have been looked up again there.
    Peaks& peaks = entry->m_pResult->peaks;
    if (!Proc::MemberPeaks(peaks, peakIndex).empty()) {
        AfxMessageBox(IDS_PEAK_HAS_MEMBERS, MB_ICONEXCLAMATION);
        m_nInsertAt = -1;
        return false;
    }
    if (pushUndo)
        pushManualUndo(main, entry, kUndoManualIntegration);
    // The owner is looked up while the peak is still in the list, and its index is then corrected
    // for the erase: deleting peak 1 owned by peak 3 leaves the owner at 2, while an owner in
    // front of the peak keeps its index.
    int owner = Proc::PeakOwner(peaks, peakIndex);
    if (owner >= 0) {
        kind = Proc::kDeleteMemberPeak;
        if (owner > peakIndex)
            --owner;
    }
    peaks.erase(peaks.begin() + peakIndex);
    // The owner is selected if there is one, otherwise the peak that moved into the gap. With five
    // peaks, deleting index 2 selects 2, deleting index 4 wraps to 0, and deleting the only peak
    // gives -1. The engine receives this index, so it must be set before the run.
    entry->m_nSelPeak = owner >= 0                      ? owner
                        : peakIndex < int(peaks.size()) ? peakIndex
                        : peaks.empty()                 ? -1
                                                        : 0;
    if (runEngine == 1) {
        if (runManualEngine(main, entry, kind, -50000.0, -50000.0) != 0) {
            // The peak is back and the entry as it was: nothing is marked or stamped.
            restoreFromUndo(main);
            m_nInsertAt = -1;
            return false;
        }
        finishManualEdit(entry, complete);
    }
    m_nInsertAt = -1;
    return true;
}
