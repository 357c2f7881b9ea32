// The commands that put another processing method in the current one's place: open (22617), revert
// (22624), the method the method set names for the current entry, and the pattern-match regions taken
// from the current result's sweep (22743). Each makes the new method current before it drops the old one.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <cmath>
#include <dialogs/MethodDlg.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <resources/Resources.h>
#include <resources/procmeth_ids.h>

namespace {

// Swaps the current processing method while keeping caches, edit marks, modified flags,
// calibration and views in step. A swap obtains a method from the store, the dialog or the cache,
// makes it current, passes pending calibration changes on to the calibration cache entry and lets
// DumpProcMethod drop the old method; views and the current entry's result are then brought up to
// date. m_pProcMeth and m_pModFlags belong together, and the old pointer must not be used once
// DumpProcMethod has returned true. Adding pattern regions is different: it edits the current
// method where it stands.
constexpr double kSweepTimeTolerance = 0.001; // minutes

// Takes the method out of the cache and adds it again. A method the cache does not hold is left
// out, so this never brings in a new entry.
void moveProcMethToEnd(ProcMethCache& cache, ProcMeth* method)
{
    int index = -1;
    if (!cache.FindKey(method, &index))
        return;
    cache.RemoveAt(index);
    cache.Add(method);
}

} // namespace

void ReviewDoc::RevertProcMethod()
{
    if (m_pProcMeth == nullptr)
        return;
    CWaitCursor wait;
    // The kind decides below where the replacement comes from, and the new flags get the same
    // kind. A method without flags counts as opened.
    const int kind = m_pModFlags != nullptr ? m_pModFlags->m_nKind : int(PMModFlags::kOpened);
    UpdateAllViews(nullptr, reviewhint::kProcessingMethod, static_cast<Method*>(m_pProcMeth));
    ProcMeth* const old = m_pProcMeth;
    std::unique_ptr<Method> obtained;
    if (kind == PMModFlags::kOpened) {
        obtained = MethodDlg(IDS_PROC_METHOD_DIALOG_TITLE).Reset(*old);
    } else if (!ModelDb::IsNull(old->GetId()) && Method::IsNameValid(old->GetName())) {
        // Outside the dialog path, a method with an id and a valid name is read again by id. One
        // that was never stored has nothing to go back to and becomes an empty method of the same
        // processing type and name.
        obtained = Method::FetchPoly(old->GetId());
        if (obtained)
            old->ShareEditMark(*obtained);
    } else {
        std::unique_ptr<ProcMeth> empty = ProcMeth::Make(old->processingType);
        empty->SetName(old->GetName());
        obtained = std::move(empty);
    }
    wait.Restore();
    // Until the release below, both pointers hold the same object. If the cast fails, fresh is
    // null and obtained alone deletes what was fetched, leaving the old method current.
    std::unique_ptr<ProcMeth> fresh(dynamic_cast<ProcMeth*>(obtained.get()));
    if (!fresh)
        return;
    obtained.release();

    // Read before the flags are cleared on the next lines, because the end of the method still
    // needs to know whether there were changes to undo.
    const bool modified = anyPartModified(m_pModFlags);
    if (m_pModFlags != nullptr)
        m_pModFlags->SetModified(0);
    // The old method gives up the user's mark before the new copy asks for one.
    if (old->GetEditState() == Method::kMarkedByMe)
        old->UnMarkForEdit(1);
    if (!IsUntitledMethodName(fresh->GetName()))
        markProcMethForEdit(*fresh, false, GetNULL_IDENT());
    EmptyUndoRedo();
    m_pModFlags = addNewFlags(fresh.get(), kind);
    m_pProcMeth = fresh.release();
    m_procMethCache.Add(m_pProcMeth);

    // A pending calibration change is recorded in the cache entry here, before the old method is
    // dropped.
    if (m_bCalibModified != 0 || m_bCurveStale != 0) {
        if (m_pCalib == nullptr)
            clearCurrentCalibration();
        else if (CalibPlus* entry = m_calibCache.GetEntry(m_pCalib))
            entry->m_bModified = true;
    }
    if (DumpProcMethod(old, false, false, false, true, true) && m_pCalib == nullptr)
        clearCurrentCalibration();
    RefreshMethodViews();
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    PrepareEntryResult(m_pCurrentEntry, true, false);
    if (!modified || m_pModFlags == nullptr)
        return;
    // The results the changed method made no longer match the method as stored: every unchanged one is
    // processed again, as after a change of the method's first part.
    PMModFlags reverted(*m_pModFlags);
    // The local copy is marked, not the live flags: entries are told of a change while the
    // reverted method itself stays unmodified.
    reverted.SetModified(1);
    MarkEntriesOfMethod(&reverted, true);
}

void ReviewDoc::OnUpdateRevertProcMethod(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pModFlags != nullptr && (m_pModFlags->Modified() || m_pModFlags->PartModified(5)));
}

// The command offers the current method in the dialog; the loader opens in place of an untitled start,
// so it offers none and the user picks among the stored methods.
void ReviewDoc::OpenProcMethod(bool fromLoader, const CString& name)
{
    CWaitCursor wait;
    std::unique_ptr<Method> obtained;
    // A given name is fetched straight from the store without a dialog; an empty name leads to the
    // dialog, and cancelling it leaves obtained null.
    if (!name.IsEmpty()) {
        obtained = Method::FetchPoly(name, Method::kProcessingMethod);
    } else {
        // The dialog offers the current method: opening it again shows it as the user left it.
        POSITION pos = PutPrimaryViewsFirst();
        CView* parent = pos != nullptr ? GetNextView(pos) : nullptr;
        const MethodDlg dialog(IDS_PROC_METHOD_DIALOG_TITLE, parent);
        CString chosen = !fromLoader && m_pProcMeth != nullptr && Method::IsNameValid(m_pProcMeth->GetName())
                             ? m_pProcMeth->GetName()
                             : CString();
        if (dialog.Choose(Method::kProcessingMethod, chosen))
            obtained = dialog.Open(Method::kProcessingMethod, chosen);
    }
    wait.Restore();
    std::unique_ptr<ProcMeth> opened(dynamic_cast<ProcMeth*>(obtained.get()));
    if (!opened || !IsMethodAllowed(opened.get())) {
        // Both pointers hold the object at this point, so opened lets go and obtained deletes it.
        // The current method stays as it was.
        opened.release();
        checkCurrentEntryAgainstMethod();
        return;
    }
    obtained.release();
    const bool algorithmReset = !CheckIntegrationAlgorithm(opened.get(), false);

    // Edit marks as the cache gives them; the opened copy joins the cache only when it stays.
    const CString user = procMethUser();
    ProcMeth* twin = nullptr;
    // Looks for a cached method with the same stored id. A null id matches nothing, so a method
    // that was never stored goes on to the comparison by name.
    for (int i = 0; i < m_procMethCache.GetSize() && twin == nullptr; ++i)
        if (!ModelDb::IsNull(opened->GetId()) && m_procMethCache[i]->GetId() == opened->GetId())
            twin = m_procMethCache[i];
    if (twin != nullptr) {
        if (twin->GetEditState() == Method::kNotMarked)
            opened->MarkForEdit(user);
        twin->ShareEditMark(*opened);
    } else {
        bool namesakeFound = false;
        quint32 namesakeId = GetNULL_IDENT();
        // Runs through the whole cache without stopping at a match, so with several namesakes the
        // id of the last one is passed to markProcMethForEdit. An untitled name skips the loop.
        for (int i = 0; i < m_procMethCache.GetSize() && !IsUntitledMethodName(opened->GetName()); ++i) {
            ProcMeth* namesake = m_procMethCache[i];
            if (namesake->GetName() != opened->GetName())
                continue;
            namesakeFound = true;
            namesakeId = namesake->GetId();
            if (namesake->GetEditState() == Method::kNotMarked)
                opened->MarkForEdit(user);
            if (opened->GetEditState() == Method::kMarkedByMe)
                opened->ShareEditMark(*namesake);
        }
        markProcMethForEdit(*opened, namesakeFound, namesakeId);
        wait.Restore();
    }

    ProcMeth* const old = m_pProcMeth;
    PMModFlags* const oldFlags = m_pModFlags;
    // Taken before the switch, since it describes the calibration as it stood under the old
    // method.
    const bool pending = m_bCalibModified != 0 || m_bCurveStale != 0;
    // Flags already cached for this id and name mean that the document holds the method. The held
    // one becomes current and the copy just opened is discarded, so that two objects do not stand
    // for one method.
    if (PMModFlags* cached = m_modFlagsCache.GetFlags(opened->GetId(), opened->GetName())) {
        const int previousKind = cached->m_nKind;
        m_pModFlags = cached;
        m_pProcMeth = cached->m_pProcMeth;
        // Must be set before RevertProcMethod is called below: that method reads the kind, and
        // kOpened sends it through the dialog's Reset.
        cached->m_nKind = PMModFlags::kOpened;
        if (anyPartModified(cached)) {
            const bool answered = promptSaveProcMeth(m_pProcMeth, true);
            dropProcMethCopy(opened.release());
            if (answered) {
                RevertProcMethod();
                checkCurrentEntryAgainstMethod();
                return;
            }
            // Cancelled: the method that was current stays so, and the views are told again.
            cached->m_nKind = previousKind;
            // Method and flags go back together; the old method has not been dropped yet, so both
            // pointers still hold.
            m_pProcMeth = old;
            m_pModFlags = oldFlags;
            RefreshMethodViews();
            return;
        }
        dropProcMethCopy(opened.release());
    } else {
        m_pProcMeth = opened.release();
        m_pModFlags = addNewFlags(m_pProcMeth, PMModFlags::kOpened);
        // The flags exist only from here on, which is why the algorithm check's outcome was kept
        // in a variable since the method was opened.
        if (algorithmReset)
            m_pModFlags->SetModified(2);
        m_procMethCache.Add(m_pProcMeth);
        EmptyUndoRedo();
    }

    if (pending) {
        if (m_pCalib == nullptr)
            clearCurrentCalibration();
        else if (CalibPlus* entry = m_calibCache.GetEntry(m_pCalib))
            entry->m_bModified = true;
    } else if (CalibPlus* entry = m_calibCache.GetEntry(m_pCalib);
               entry != nullptr && entry->GetProcMeth() == old) {
        entry->m_bModified = m_bCalibModified != 0;
        const bool keep = !IsCalibrationEmpty() && (entry->m_bModified || m_bCurveStale != 0) &&
                          procMethPrivilege(34) && procMethPrivilege(103);
        if (!keep) {
            // The pointer is kept because its system and channel are read after the current
            // calibration has been cleared. DumpCalib must therefore come last.
            const Calib* calib = m_pCalib;
            clearCurrentCalibration();
            RvData* current = m_pCurrentEntry;
            // Remembers which method served this system and channel, provided the current entry's
            // result was made by the old method. candidateFromCalibrations looks these items up
            // when it seeks a method for an entry.
            if (old != nullptr && current != nullptr && current->m_nProcessed != 0 &&
                current->m_pResult != nullptr && current->m_pResult->procMethId == old->GetId() &&
                !ModelDb::IsNull(old->GetId()))
                m_calibCache.Old().Remember(calib->systemName, calib->channel, old->GetId());
            m_calibCache.DumpCalib(entry, false);
        }
    }
    PrepareEntryResult(m_pCurrentEntry, true, false);
    RefreshMethodViews();
    UpdateMethodSetNames(m_pProcMeth->GetName(), CString(), false);
    m_procMethCache.MoveToFront(m_pProcMeth);
    moveProcMethToEnd(m_procMethCache, old);
    // True when old and new carry the same id, as when the current method is opened again from the
    // store; DumpProcMethod is told so.
    const bool replaced = old != nullptr && m_pProcMeth->GetId() == old->GetId();
    if (DumpProcMethod(old, false, false, false, false, replaced) && m_pCalib == nullptr)
        clearCurrentCalibration();
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    checkCurrentEntryAgainstMethod();
}

// Makes the method set's choice current, or leaves things alone if there is none, it is already
// current or it is not allowed. The caller may pass the address of its own method pointer as
// watched; it is set to null if that method is dropped, so that the caller does not go on using
// it.
void ReviewDoc::ChooseMethodFromMethodSet(ProcMeth** watched)
{
    if (m_eLoadedClass == kLoadedResults || m_eLoadedClass == kLoadedResultSets || !m_pMethSet)
        return;
    CString name;
    const ChromDB* chrom = m_pCurrentEntry != nullptr ? m_pCurrentEntry->m_pChromDB : nullptr;
    // The first matching line with a method name wins. A matching line whose name is empty leaves
    // name empty, so the search goes on, and the set's default is used if nothing turns up.
    for (const MethSetLine& line : m_pMethSet->lines)
        if (chrom != nullptr && name.IsEmpty() && LineMatchesChannel(chrom->channel, line, *m_pMethSet))
            name = line.procMethName;
    if (name.IsEmpty())
        name = m_pMethSet->defaultProcMethName;
    if (name.IsEmpty() || (m_pProcMeth != nullptr && name == m_pProcMeth->GetName()))
        return;
    CWaitCursor wait;
    ProcMeth* method = m_procMethCache.GetProcMethod(name);
    if (method == nullptr)
        return;
    if (!IsMethodAllowed(method)) {
        m_procMethCache.Dump(method);
        return;
    }
    ProcMeth* const old = m_pProcMeth;
    EmptyUndoRedo();
    const bool algorithmReset = !CheckIntegrationAlgorithm(method, false);
    m_pProcMeth = method;
    // CacheProcMethod may hand back another pointer than it was given, so its return value is the
    // one used from here on, also for finding the flags.
    m_pProcMeth = CacheProcMethod(method);
    if (PMModFlags* flags = m_modFlagsCache.GetFlags(m_pProcMeth); algorithmReset && flags != nullptr) {
        flags->SetModified(2);
        UpdateAllViews(nullptr, reviewhint::kMethodMarkedModified, m_pModFlags);
    }
    if (m_bCalibModified != 0 || m_bCurveStale != 0) {
        if (m_pCalib == nullptr)
            clearCurrentCalibration();
        else if (CalibPlus* entry = m_calibCache.GetEntry(m_pCalib))
            entry->m_bModified = true;
    }
    if (DumpProcMethod(old, false, false, false, true, false)) {
        if (watched != nullptr && *watched == old)
            *watched = nullptr;
        if (m_pCalib == nullptr)
            clearCurrentCalibration();
    }
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    RefreshMethodViews();
    PrepareEntryResult(m_pCurrentEntry, true, false);
}

void ReviewDoc::AddPatternRegionsFromSweep()
{
    // The views are asked first, so that edits still held in their fields are settled before the
    // method changes.
    if (!ViewsAgree(reviewhint::kValidateMethodFields) || m_pProcMeth == nullptr)
        return;
    const Result* result = m_pCurrentEntry != nullptr ? m_pCurrentEntry->m_pResult : nullptr;
    if (result == nullptr || !result->sweepTool || result->sweepTool->times.empty())
        return;
    std::vector<PatMatchRegion>& regions = m_pProcMeth->patternRegions;
    const size_t before = regions.size();
    // The cursor never moves back, so one pass serves both lists, provided both run in ascending
    // time. With regions at 1.0 and 2.0 and sweep times 1.0005, 1.5 and 2.0, the first is skipped
    // as within 0.001 of 1.0, 1.5 is added because it lies before 2.0, and 2.0 is skipped.
    size_t cursor = 0;
    for (double t : result->sweepTool->times) {
        bool skip = false;
        // New regions go to the end of the list; only the regions there before decide what is new.
        while (cursor < before) {
            const PatMatchRegion& region = regions[cursor];
            // A region with its second value set does not count as a match, so a sweep time equal
            // to its time is still added.
            if (std::abs(t - region.time) < kSweepTimeTolerance && region.second == PatMatchRegion::kUnset) {
                skip = true;
                break;
            }
            if (t < region.time)
                break;
            ++cursor;
        }
        if (skip)
            continue;
        PatMatchRegion added;
        added.time = t;
        regions.push_back(added);
    }
    // Without a new region the method is not marked as modified and the views are not told.
    if (regions.size() == before)
        return;
    // Numbering goes on from the earlier count: with two named regions present, the first new one
    // gets 3 and the next 4. An older region without a name also takes a number here.
    int number = static_cast<int>(before);
    for (PatMatchRegion& region : regions)
        if (region.name.IsEmpty())
            region.name = Resources::format(IDS_PATTERN_REGION_NAME, ++number);
    if (m_pModFlags != nullptr)
        m_pModFlags->SetModified(2);
    UpdateAllViews(nullptr, reviewhint::kMethodMarkedModified, m_pModFlags);
    UpdateAllViews(nullptr, reviewhint::kMethodChanged, m_pModFlags);
    RefreshMethodViews();
}

void ReviewDoc::OnUpdateAddPatternRegions(CCmdUI* pCmdUI)
{
    const Result* result = m_pCurrentEntry != nullptr ? m_pCurrentEntry->m_pResult : nullptr;
    // Tests the sweep as the command does, so the command is offered when there are times to take
    // regions from.
    pCmdUI->Enable(!PMModFlags::LockedAndHasPriv() && result != nullptr && result->sweepTool &&
                   !result->sweepTool->times.empty());
}
