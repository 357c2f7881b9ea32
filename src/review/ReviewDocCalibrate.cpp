// Commands 22633 and 22634: the current entry's family goes through the engine as a standard, which adds
// its points to the calibration of the current method, or as an unknown, whose amounts come from it.
// Privilege 116 is tested here and not only by the commands' rules, so that every caller is held to it.
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "ReviewStamp.h"

#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/CalibChannel.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethLC.h>
#include <processing/InjectionSample.h>
#include <model/data/VialDB.h>
#include <processing/Proc.h>
#include <processing/ProcStatus.h>
#include <resources/Resources.h>
#include <resources/reviewcal_ids.h>

namespace {

constexpr int kCalibratePrivilege = 116;
constexpr int kChangedPartMade = 5;

// The component and calibration parts are taken in by calibrating and quantitating; a method changed there
// is no longer the stored one (part 5).
void calibrateClearsComponentParts(PMModFlags* flags)
{
    if (flags == nullptr || (!flags->PartModified(3) && !flags->PartModified(4)))
        return;
    // The other parts are remembered and set again because SetModified(0) resets them together.
    // With parts 2 and 3 modified, the method ends with 2 and 5. Parts count from 1, the array
    // from 0.
    bool kept[PMModFlags::kParts] = {};
    for (int part = 1; part <= PMModFlags::kParts; ++part)
        kept[part - 1] = part != 3 && part != 4 && flags->PartModified(part);
    flags->SetModified(0);
    for (int part = 1; part <= PMModFlags::kParts; ++part)
        if (kept[part - 1])
            flags->SetModified(part);
    flags->m_bStored = 0;
    flags->SetModified(kChangedPartMade);
}

// What the engine needs of the injection: its volume as it is stored now and the vial's known amounts
// (and molar masses of narrow GPC standards).
SampleAmounts sampleAmountsOf(const RvData& main)
{
    SampleAmounts sample;
    // A vial without a stored id has no amounts to look up, so the sample keeps its defaults.
    if (main.m_pVial != nullptr && !ModelDb::IsNull(main.m_pVial->id))
        InjectionSample::AmountsOf(*main.m_pVial, GetNULL_IDENT(), sample);
    // A volume of zero or less counts as unknown and leaves the default. The pass through float
    // rounds it to single precision, just as calibrateOrQuantitate does when it reads the volume.
    if (main.m_pInjection != nullptr && main.m_pInjection->volume > 0.0)
        sample.injectionVolume = double(float(main.m_pInjection->volume));
    return sample;
}

} // namespace

// Decides whether an entry may be run as a standard or as an unknown, from the privilege, its
// processing state, the modified method parts and the vial's sample type. standardRule changes
// only the test for unprocessed entries.
bool ReviewDoc::entryMayBeCalibrated(const RvData* entry, bool standard, bool standardRule) const
{
    if (entry == nullptr || !procMethPrivilege(kCalibratePrivilege))
        return false;
    const auto part = [this](int p) { return m_pModFlags != nullptr && m_pModFlags->PartModified(p); };
    // With parts 2 and 3 modified, an unprocessed entry passes under standardRule but not without
    // it, where a modified part 2 blocks part 3. Part 4 is enough in both cases.
    const bool unprocessedRule = standardRule ? part(3) || part(4) : (!part(2) && part(3)) || part(4);
    // A processed entry qualifies while part 1 is unmodified, and with part 2 modified only if it
    // was integrated by hand. A stale entry qualifies whatever was modified.
    const bool state = (entry->m_nProcessed != 0 && !part(1) && (!part(2) || entry->m_nManualInt != 0)) ||
                       (entry->m_nProcessed == 0 && unprocessedRule) || entry->m_bStale != 0;
    if (!state || entry->m_pResult == nullptr || entry->m_pVial == nullptr || entry->m_pChromDB == nullptr)
        return false;
    // An unknown is never offered for calibrating, nor a standard for quantitating.
    return VialDB::IsStandardType(entry->m_pVial->sampleType) == standard;
}

// Sets the marks of a freshly quantitated entry. With m_bStoredResult at 0 the result counts as
// unsaved work, so invalidateQuantitations can reach it even if the entry reports no changes.
void ReviewDoc::MarkEntryQuantitated(RvData& entry)
{
    entry.m_nProcessed = 1;
    entry.m_bUnsaved = 0;
    entry.m_nIntegrated = 0;
    entry.m_nManualInt = 0;
    entry.m_nQuantitated = 1;
    entry.m_bStoredResult = 0;
    entry.m_bStale = 0;
}

bool ReviewDoc::MayQuantitateByNaming() const
{
    return m_pProcMeth != nullptr && m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)) &&
           procMethPrivilege(kCalibratePrivilege);
}

bool ReviewDoc::CanCalibrateEntry()
{
    return entryMayBeCalibrated(m_pCurrentEntry, true, false);
}

bool ReviewDoc::CanQuantitateEntry()
{
    return entryMayBeCalibrated(m_pCurrentEntry, false, false);
}

void ReviewDoc::OnCalibrate()
{
    // Calibrate doesn't test m_bBusy itself, unlike Quantitate, so this check is what keeps the
    // command out while the document is busy.
    if (m_bBusy == 0)
        Calibrate();
}

void ReviewDoc::OnUpdateCalibrate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && CanCalibrateEntry());
}

void ReviewDoc::OnQuantitate()
{
    if (m_bBusy == 0)
        Quantitate();
}

void ReviewDoc::OnUpdateQuantitate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && CanQuantitateEntry());
}

void ReviewDoc::Calibrate()
{
    calibrateOrQuantitate(true);
}

void ReviewDoc::Quantitate()
{
    if (m_bBusy == 0)
        calibrateOrQuantitate(false);
}

// The calibration the engine works with: the current one, or for an LC calibration of another channel
// than the main entry's, the calibration of that channel (the document's current one stays current).
Calib* ReviewDoc::calibrationToUse(RvData* main)
{
    if (m_pCalib == nullptr || m_pProcMeth == nullptr)
        return nullptr;
    // GPC and other methods that aren't LC use the current calibration whatever the channel, and
    // so does an entry without a chromatogram record.
    if (!m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)) || main->m_pChromDB == nullptr ||
        GetChannelToUse(*m_pCalib, main->m_pChromDB->channel) == m_pCalib->channel)
        return m_pCalib;
    // May create and cache an empty calibration for the entry's channel; null falls back to the
    // current one.
    Calib* other = calibrationForEntry(main);
    if (other == nullptr || other == m_pCalib)
        return m_pCalib;
    dropCurrentCurve();
    if (const CalibPlus* entry = m_calibCache.GetEntry(other))
        m_bCalibModified = entry->m_bModified ? 1 : 0;
    return other;
}

// Runs the family's main result through the engine. It commits edits in the views, picks the
// calibration, refreshes injection and sample data, calls the engine, and marks entries and tells
// views only after success. With namedPeak at 0 or more, just that peak is quantitated as
// component; a negative value takes the whole result.
void ReviewDoc::calibrateOrQuantitate(bool standard, const CString& component, int namedPeak)
{
    RvData* const entry = m_pCurrentEntry;
    if (entry == nullptr || entry->m_pChromDB == nullptr || entry->m_pResult == nullptr ||
        entry->m_pVial == nullptr || m_pProcMeth == nullptr || !procMethPrivilege(kCalibratePrivilege))
        return;
    CWaitCursor wait;
    // Table edits are committed before the method fields are validated, and a refusal of either
    // stops the run before anything is calculated.
    if (!ViewsAgree(reviewhint::kCommitTableEdits) || !ViewsAgree(reviewhint::kValidateMethodFields))
        return;
    if (m_bCurveStale != 0) {
        if (!ViewsAgree(reviewhint::kCommitCalibrationPoints))
            return;
        // An unknown's amounts are read from the curve, so edited points must be fitted first. For
        // a standard the stale flag stays until the engine has succeeded.
        if (!standard) {
            RecalculateCalCurve(true);
            UpdateAllViews(nullptr, reviewhint::kCurve, m_pCurve);
            m_bCurveStale = 0;
        }
    }
    // Taken before a calibration may be created below, so it names the one that earlier results
    // were quantitated with. It stays null if there was none, and then nothing is invalidated at
    // the end.
    const quint32 previousId = m_pCalib != nullptr ? m_pCalib->id : GetNULL_IDENT();
    RvData* main = GetMainEntry(entry, m_entries);
    if (main == nullptr || main->m_pResult == nullptr)
        return;
    if (m_pCalib == nullptr)
        m_pCalib = calibrationForEntry(main);
    Calib* calib = calibrationToUse(main);
    if (calib == nullptr)
        return;
    Result& result = *main->m_pResult;
    quint32 injectionVial = GetNULL_IDENT();
    quint32 injectionSet = result.sampleSetId;
    if (main->m_pInjection != nullptr) {
        // Vial and volume are read again by injection id, so changes stored since the entry was
        // loaded reach the engine. A volume that stays 0.0 is ignored by sampleAmountsOf.
        main->m_pInjection->vialId = injectionVial = InjectionDB::GetVialId(result.injId);
        int number = -1;
        double volume = 0.0;
        InjectionDB::GetInjNumVol(result.injId, number, volume);
        main->m_pInjection->volume = double(float(volume));
        injectionSet = main->m_pInjection->sampleSetId;
    }
    ChromDB *own = main->m_pChromDB, *visco = nullptr, *lightScattering = nullptr;
    Chroms others;
    bool related = CollectEntryChroms(main, &own, &visco, &lightScattering, others);
    if (!CheckMethodFitsEntry(&result, m_pProcMeth))
        return;
    bool fetched = false;
    // Sample data is fetched again when the injection now belongs to another vial or its sample
    // set differs from the result's. It must precede sampleAmountsOf, which reads the vial.
    if ((main->m_pInjection != nullptr && main->m_pVial->id != injectionVial) ||
        result.sampleSetId != injectionSet)
        fetched = RvData::FetchSampleInfo(main);
    if (m_eLoadedClass == kLoadedResultSets && standard)
        main->m_idB = result.resultSetId;

    const SampleAmounts sample = sampleAmountsOf(*main);
    int status = 0;
    if (standard) {
        // Only standards are refused for a lock. IsEntryLocked also gets related, which picks the
        // message here and decides further down whether the family's results are stamped.
        if (IsEntryLocked(main, m_entries, &related)) {
            wait.Restore();
            const CString channel = result.channel;
            CMessageBoxWnd box(
                Resources::string(related ? IDS_CALIBRATE_LOCKED_RELATED : IDS_CALIBRATE_LOCKED),
                Resources::format(IDS_CALIBRATE_LOCKED_CAPTION, channel), MB_OK | MB_ICONEXCLAMATION, 0);
            box.DoModal();
            return;
        }
        // Follows the lock test, so a refused calibration keeps its undo steps.
        EmptyUndoRedo();
        // The points name the standard's result by id, so it takes one now; it is stored under it later.
        status = result.AllocateId();
        // A failed id allocation skips the engine and ends in the same message as an engine
        // failure.
        if (status == 0)
            status = namedPeak >= 0
                         ? Proc::ManualQuant(component, result, *m_pProcMeth, namedPeak, sample, *calib, true)
                         : Proc::QuantStd(result, *m_pProcMeth, sample, *calib);
    } else {
        status = namedPeak >= 0
                     ? Proc::ManualQuant(component, result, *m_pProcMeth, namedPeak, sample, *calib, false)
                     : Proc::QuantUnk(result, *m_pProcMeth, sample, *calib);
    }
    // Comes before the status test because the fetched sample data has changed the row even if the
    // engine failed.
    if (fetched)
        UpdateAllViews(nullptr, reviewhint::kRows2D, main);
    if (status != 0) {
        // The engine left the result and the calibration as they were: the entry keeps its marks.
        wait.Restore();
        AfxMessageBox(Resources::format(standard ? IDS_CALIBRATE_FAILED : IDS_QUANTITATE_FAILED,
                                        CString(ProcStatusText(status)), status),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (standard) {
        // A standard sets the flag only when its channel resolves to the calibration's own.
        // Otherwise the earlier value stands, and 0 ends the run below before any entry is marked.
        if (GetChannelToUse(*calib, result.channel) == calib->channel)
            m_bCalibModified = 1;
        if (CalibPlus* cached = m_calibCache.GetEntry(m_pCalib))
            cached->m_bModified = m_bCalibModified != 0;
        if (m_bCalibModified == 0)
            return;
    }

    m_bCurveStale = 0;
    MarkEntryQuantitated(*entry);
    StampProcessedResult(result);
    // The calibration takes the result's processing time, so StampProcessedResult has to run
    // first.
    if (standard && m_pCalib != nullptr)
        m_pCalib->created = result.processed;
    if (related)
        StampEntryResults(entry, false, false, true, false);
    calibrateClearsComponentParts(m_pModFlags);

    // Selection goes back to the first peak. The peak hint is sent only when there are peaks,
    // since index 0 would otherwise point at nothing.
    entry->m_nSelPeak = entry->m_nSel4 = entry->m_nSel5 = 0;
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
    if (!entry->m_pResult->peaks.empty())
        UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    // The standard has changed the calibration, so amounts of unknowns taken from its former state
    // are stale; strict mode leaves the other standards alone.
    if (standard && !ModelDb::IsNull(previousId))
        invalidateQuantitations(previousId, true);
}
