// The result save commands: the current entry's results (22620), every changed result (22622, after the
// cached calibrations and methods), with the tests that enable them and that the save prompt asks.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <dialogs/MethodDlg.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/procmeth_ids.h>
#include <resources/resultsave_ids.h>
#include <resources/reviewsave_ids.h>

namespace {

// The mode only affects the comment dialog: storeEntryResult() gives it the save-all title for 3
// and an empty title for 1.
constexpr int kSaveCurrentStoreMode = 1;
constexpr int kSaveAllStoreMode = 3;
constexpr int kStoreCalibPrivilegeForResults = 34;
constexpr int kStoreDataPrivilegeForResults = 103;
constexpr int kStoreMethodSetPrivilegeForResults = 39;
constexpr int kStoreMethodPrivilegeForResults = 40;

} // namespace

// Restricts only results of kind kUnknown; a null result or another kind passes. An unknown passes
// only while the calibration is empty and the user holds both rights needed to store one. The
// callers ask this after finding a change in the calibration or method.
bool ReviewDoc::calibrationRuleAllows(const Result* result) const
{
    return result == nullptr || result->kind != Result::kUnknown ||
           (IsCalibrationEmpty() && procMethPrivilege(kStoreCalibPrivilegeForResults) &&
            procMethPrivilege(kStoreDataPrivilegeForResults));
}

// Missing flags refuse here, whereas MethodNeedsStore() answers false for them. The two are
// therefore not exact opposites and cannot replace each other.
bool ReviewDoc::methodUnchangedForUpdate() const
{
    return m_pModFlags != nullptr && !m_pModFlags->Modified() && m_pModFlags->m_bStored != 0;
}

// The method must already be stored and unmodified, so this command is not offered while a method
// store would have to come first. A changed calibration blocks only results that neither the LC
// exemption nor calibrationRuleAllows() lets through.
bool ReviewDoc::CanSaveCurrentResults()
{
    RvData* entry = m_pCurrentEntry;
    if (!mayStoreResults() || entry == nullptr || entry->m_pResult == nullptr || entry->m_nProcessed == 0 ||
        !entry->HasChanges() || !methodUnchangedForUpdate())
        return false;
    if (!hasLcExemption(entry) && calibrationChanged() && !calibrationRuleAllows(entry->m_pResult))
        return false;
    return !currentEntryBlocksSaving();
}

bool ReviewDoc::CanSaveAllResults()
{
    if (!mayStoreResults())
        return false;
    bool counted = false;
    // Sub-results are left out, so only an entry with a result and changes of its own can enable
    // the command or block it.
    auto counts = [](const RvData* entry) {
        return entry != nullptr && entry->m_bSubResult == 0 && entry->m_pResult != nullptr &&
               entry->HasChanges();
    };
    // The current entry is judged first and apart, because only it is put to
    // currentEntryBlocksSaving(); the loop below skips it.
    if (counts(m_pCurrentEntry)) {
        if (m_pCurrentEntry->m_nProcessed == 0 || currentEntryBlocksSaving())
            return false;
        counted = true;
    }
    for (RvDatas* list : {&m_entries, &m_entriesAside}) {
        for (int i = 0; i < list->GetSize(); ++i) {
            RvData* entry = (*list)[i];
            if (entry == m_pCurrentEntry || !counts(entry))
                continue;
            // One changed entry that was not processed disables the whole command, even if others
            // could be stored. With no changed entry at all, counted stays false and the answer is
            // false too.
            if (entry->m_nProcessed == 0)
                return false;
            counted = true;
        }
    }
    return counted;
}

void ReviewDoc::SaveCurrentResults()
{
    RvData* current = m_pCurrentEntry;
    if (current == nullptr || current->m_pResult == nullptr || m_pProcMeth == nullptr)
        return;
    CWaitCursor wait;
    const CString methodName = m_pProcMeth->GetName();
    // The calibration goes first, because an unknown's result is not stored while the calibration
    // it rests on is changed. Without the rights to store it, the command stops here with a
    // message and writes nothing.
    if (calibrationChanged() && (IsCalibrationEmpty() || current->m_pResult->kind == Result::kUnknown) &&
        !hasLcExemption(current)) {
        if (!procMethPrivilege(kStoreCalibPrivilegeForResults) ||
            !procMethPrivilege(kStoreDataPrivilegeForResults)) {
            wait.Restore();
            AfxMessageBox(IDS_SAVE_RESULT_CALIBRATION_RIGHT, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        SaveCalibration();
    }
    // The selected entry can belong to either list, and the store works on its main entry, so both
    // lists are searched.
    RvData* main = GetMainEntry(current, m_entries);
    if (main == nullptr)
        main = GetMainEntry(current, m_entriesAside);
    if (main == nullptr)
        return;
    bool complete = true;
    IsEntryComplete(main, &complete);
    if (!complete) {
        wait.Restore();
        AfxMessageBox(IDS_SAVE_ACQUISITION_RUNNING, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // calibrationChanged() is read anew after SaveCalibration(). If the calibration is still
    // changed, for instance because its save was cancelled, an unknown without exemption is not
    // stored.
    if (hasLcExemption(main) || !calibrationChanged() || main->m_pResult == nullptr ||
        main->m_pResult->kind != Result::kUnknown) {
        if (main->HasChanges()) {
            CString comment;
            bool cancelled = false;
            StoreEntryResults(main, comment, cancelled, kSaveCurrentStoreMode);
            // The entry's own change state decides whether views are told, not the return value of
            // StoreEntryResults().
            if (!main->HasChanges())
                UpdateAllViews(nullptr, reviewhint::kEntryChanged, main);
        }
    }
    // Saving the calibration or the result can store the method under another name. The name taken
    // at the start shows this, and only then are the method and calibration views refreshed.
    if (m_pProcMeth != nullptr && m_pProcMeth->GetName() != methodName) {
        UpdateAllViews(nullptr, reviewhint::kProcessingMethod, static_cast<Method*>(m_pProcMeth));
        UpdateAllViews(nullptr, reviewhint::kCalibration, m_pCalib);
    }
}

// A stale mark left behind without a calibration would keep calibrationChanged() true and hold
// back unknown results. It is therefore called after each step of the save that can leave the
// document without a calibration.
void ReviewDoc::dropCurveWithoutCalibration()
{
    if (m_pCalib != nullptr)
        return;
    m_pCurve = nullptr;
    m_bCurveChanged = 0;
    m_bCurveStale = 0;
    UpdateAllViews(nullptr, reviewhint::kCurve, nullptr);
}

// Calibrations and methods are saved before the two result passes, since results are tested
// against their change flags. Both passes share one comment, so text entered for the first list
// also serves the entries set aside. The answer is true only if no pass left a changed entry
// unsaved.
bool ReviewDoc::SaveAllResults()
{
    CWaitCursor wait;
    CString comment;
    const CString methodName = m_pProcMeth != nullptr ? m_pProcMeth->GetName() : CString();
    SaveModifiedMethodsAndCalibs();
    dropCurveWithoutCalibration();
    int failures = saveAllPass(m_entries, false, comment);
    dropCurveWithoutCalibration();
    failures += saveAllPass(m_entriesAside, true, comment);
    dropCurveWithoutCalibration();
    // A method set that is new from a template, marked by this user or untitled goes through the
    // plain save; any other state goes through save-as.
    if (m_pMethSet && m_bMethSetModified != 0 && procMethPrivilege(kStoreMethodSetPrivilegeForResults)) {
        const int state = m_pMethSet->GetEditState();
        if (state == Method::kNewFromTemplate || state == Method::kMarkedByMe ||
            IsUntitledMethodName(m_pMethSet->GetName()))
            SaveCurrentMethodSet();
        else
            SaveCurrentMethodSetAs();
    }
    wait.Restore();
    if (failures > 0)
        AfxMessageBox(IDS_SAVE_ALL_RESULTS_FAILED, MB_OK | MB_ICONEXCLAMATION);
    if (m_pProcMeth != nullptr && m_pProcMeth->GetName() != methodName) {
        UpdateAllViews(nullptr, reviewhint::kProcessingMethod, static_cast<Method*>(m_pProcMeth));
        UpdateAllViews(nullptr, reviewhint::kCalibration, m_pCalib);
    }
    return failures == 0;
}

// Returns how often a changed entry was left unsaved. If two list items lead to the same main
// entry, a failure can count twice, which does no harm as the caller only compares the sum with 0.
// After a successful store the second visit finds no changes and passes on.
int ReviewDoc::saveAllPass(RvDatas& list, bool aside, CString& comment)
{
    int failures = 0;
    for (int i = 0; i < list.GetSize(); ++i) {
        RvData* entry = GetMainEntry(list[i], list);
        if (entry == nullptr)
            continue;
        Result* result = entry->m_pResult;
        // An entry that cannot be stored counts as a failure only if it has changes; an unchanged
        // one is passed over silently.
        if (result == nullptr || entry->m_nProcessed == 0 || !entry->HasChanges() || !mayStoreResults()) {
            if (entry->HasChanges())
                ++failures;
            continue;
        }
        // A standard's result goes with its calibration: still changed after the calibrations were saved,
        // it stayed unsaved.
        if (result->kind == Result::kStandard) {
            ++failures;
            continue;
        }
        const bool unknown = result->kind == Result::kUnknown;
        const bool exempt = hasLcExemption(entry);
        const bool methodChanged = MethodNeedsStore(m_pModFlags);
        // In the main list the LC exemption cancels a calibration change but not a method change.
        // An exempt entry with a changed calibration and a stored method gives false here and goes
        // on to be stored. For entries set aside the exemption is not considered until the later
        // test.
        const bool calibTest = aside ? (calibrationChanged() || methodChanged)
                                     : ((calibrationChanged() && !exempt) || methodChanged);
        if (calibTest && unknown && (!aside || entry->m_bSampleType30 != 0) &&
            !calibrationRuleAllows(result)) {
            ++failures;
            continue;
        }
        bool complete = true;
        IsEntryComplete(entry, &complete);
        if (!complete) {
            AfxMessageBox(IDS_SAVE_ACQUISITION_RUNNING, MB_OK | MB_ICONEXCLAMATION);
            ++failures;
            continue;
        }
        // Results the LC exemption covers do not depend on the calibration: they are stored.
        if (unknown && calibrationChanged() && !exempt && aside) {
            ++failures;
            continue;
        }
        bool cancelled = false;
        StoreEntryResults(entry, comment, cancelled, kSaveAllStoreMode);
        // Cancelling the comment ends this list, so the user is not asked again for each entry
        // that follows. Other failures are counted and the loop goes on.
        if (entry->HasChanges()) {
            ++failures;
            if (cancelled)
                break;
        } else if (entry == m_pCurrentEntry) {
            UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
        }
    }
    return failures;
}

// SaveCalibration() takes no argument and works on the document's members, so each cached
// calibration and its method are made current in turn and the document's own put back at the end.
// The return value is the answer for the last calibration tried, or 0 if there was none.
int ReviewDoc::SaveModifiedMethodsAndCalibs()
{
    Calib* const calib = m_pCalib;
    unsigned char calibModified = m_bCalibModified;
    ProcMeth* const method = m_pProcMeth;
    int answer = 0;
    for (int i = 0; i < m_calibCache.GetSize(); ++i) {
        CalibPlus* cached = m_calibCache[i];
        m_pCalib = cached->GetCalib();
        m_bCalibModified = cached->m_bModified ? 1 : 0;
        m_pProcMeth = cached->GetProcMeth();
        m_pModFlags = m_pProcMeth != nullptr ? m_modFlagsCache.GetFlags(m_pProcMeth) : nullptr;
        // CacheProcMethod() can hand back another object than it was given, so the pointer is
        // replaced before the flags are looked up again.
        if (m_pProcMeth != nullptr && m_pModFlags == nullptr) {
            m_pProcMeth = CacheProcMethod(m_pProcMeth);
            m_pModFlags = m_modFlagsCache.GetFlags(m_pProcMeth);
        }
        if (m_pCalib == nullptr || m_pProcMeth == nullptr)
            continue;
        // Any answer but 0 leaves the calibration in the cache. For the document's own calibration
        // the new flag is noted, because restoring the old value at the end would mark a saved
        // calibration as changed.
        answer = SaveCalibration();
        if (answer != 0)
            continue;
        if (m_pCalib == calib)
            calibModified = m_bCalibModified;
        else if (m_bCalibModified == 0 && m_bCurveStale == 0) {
            // A saved calibration no one works on leaves the cache; the old-calibration list remembers it.
            const bool remember = !ModelDb::IsNull(m_pProcMeth->GetId()) &&
                                  !(calib != nullptr && calib->systemName == m_pCalib->systemName &&
                                    calib->channel == m_pCalib->channel);
            // The removal shifts later entries down, so the index steps back. After entry 2 is
            // dropped, the former entry 3 is read at index 2.
            m_calibCache.DumpCalib(cached, remember);
            --i;
        }
    }
    for (int i = 0; i < m_procMethCache.GetSize(); ++i) {
        ProcMeth* cached = m_procMethCache[i];
        PMModFlags* flags = m_modFlagsCache.GetFlags(cached);
        if (flags == nullptr) {
            cached = CacheProcMethod(cached);
            flags = m_modFlagsCache.GetFlags(cached);
        }
        if (cached == method || flags == nullptr)
            continue;
        bool named = false;
        if (m_pMethSet)
            for (const MethSetLine& line : m_pMethSet->lines)
                named = named || line.procMethName == cached->GetName();
        // A method stays cached while the method set names it, while it needs storing, or while a
        // cached calibration still uses it. The document's own method was passed over above.
        if (named || MethodNeedsStore(flags) || m_calibCache.Entries().Find(cached))
            continue;
        m_pProcMeth = cached;
        m_pModFlags = flags;
        const bool mayStore =
            procMethPrivilege(kStoreMethodPrivilegeForResults) || PMModFlags::LockedAndHasPriv();
        if (mayStore)
            promptSaveProcMeth(cached, flags->Modified());
        m_modFlagsCache.Dump(cached);
        m_procMethCache.Dump(cached);
        --i;
    }
    // Without this the document would go on with the last calibration and method visited. The
    // flags are looked up again instead of being kept from the start, since the loops may have
    // changed the cache.
    m_pCalib = calib;
    m_bCalibModified = calibModified;
    m_pCurve = nullptr;
    m_pProcMeth = method;
    m_pModFlags = method != nullptr ? m_modFlagsCache.GetFlags(method) : nullptr;
    UpdateAllViews(nullptr, reviewhint::kCalibration, m_pCalib);
    return answer;
}

void ReviewDoc::OnSaveResults()
{
    // The command can come from a shortcut or automation while its item is stale: the rights are tested
    // again.
    if (m_bBusy == 0 && mayStoreResults())
        SaveCurrentResults();
}

// The menu item is tested more strictly than the command, which repeats only the busy and rights
// tests and leaves the rest to SaveCurrentResults().
void ReviewDoc::OnUpdateSaveResults(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && CanSaveCurrentResults());
}

void ReviewDoc::OnSaveAllResults()
{
    if (m_bBusy == 0 && mayStoreResults())
        SaveAllResults();
}

void ReviewDoc::OnUpdateSaveAllResults(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && CanSaveAllResults());
}
