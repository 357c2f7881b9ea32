// Command 22632: integrating the current entry's family with the current processing method, with Undo; the
// entry's sample facts are read again first when they are out of date.
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "ReviewStamp.h"

#include <algorithm>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethMS.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <processing/Proc.h>
#include <processing/ProcStatus.h>
#include <resources/Resources.h>
#include <resources/integrate_ids.h>

namespace {

constexpr int kUndoIntegrate = 1;
constexpr int kIntegratedPart = 2;
constexpr int kReIntegratedPart = 5;

// Integration takes the method's integration changes in: part 2 goes, and a changed method is no longer
// the stored one (part 5).
void integrateClearsIntegrationPart(PMModFlags* flags)
{
    // Without integration changes the method keeps its stored mark, as integrating then takes
    // nothing new in.
    if (flags == nullptr || !flags->PartModified(kIntegratedPart))
        return;
    // SetModified(0) drops the marks of all parts together, so the others are noted first and set
    // again afterwards. Part n sits at index n - 1. With parts 2 and 3 modified before, parts 3
    // and 5 are modified after.
    bool kept[PMModFlags::kParts] = {};
    for (int part = 1; part <= PMModFlags::kParts; ++part)
        kept[part - 1] = part != kIntegratedPart && flags->PartModified(part);
    flags->SetModified(0);
    for (int part = 1; part <= PMModFlags::kParts; ++part)
        if (kept[part - 1])
            flags->SetModified(part);
    flags->m_bStored = 0;
    flags->SetModified(kReIntegratedPart);
}

} // namespace

void ReviewDoc::OnIntegrate()
{
    if (m_bBusy == 0)
        IntegrateCurrentEntry();
}

// Checks that the entry has its data, then lets the views refuse. The method fields are validated
// only once the table edits are committed, and a refusal comes before anything in the entry has
// changed.
bool ReviewDoc::integrationAgreed(RvData* entry)
{
    if (entry == nullptr || entry->m_pChromDB == nullptr || entry->m_pResult == nullptr ||
        entry->m_pVial == nullptr)
        return false;
    return ViewsAgree(reviewhint::kCommitTableEdits) && ViewsAgree(reviewhint::kValidateMethodFields);
}

// Works on the main entry of the selected entry's family: saves it for Undo, clears its peaks,
// refreshes outdated sample facts, re-applies the method and runs the engine. Flags and stamps are
// set only after the engine succeeds.
void ReviewDoc::IntegrateCurrentEntry()
{
    RvData* entry = m_pCurrentEntry;
    if (!integrationAgreed(entry) || m_pProcMeth == nullptr)
        return;
    CWaitCursor wait;
    // A stored result whose sample set ran another sample-set method since shows outdated sample facts.
    const bool outdated = SampleSetMethodChanged(*entry);
    // The main entry has to be in m_entries, because its position goes into the undo step. Without
    // it the command ends with nothing changed.
    RvData* main = GetMainEntry(entry, m_entries);
    int mainPos = -1;
    if (main == nullptr || !m_entries.IndexOf(main, &mainPos))
        return;
    if (main != entry) {
        m_pCurrentEntry = main;
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, entry);
    }
    if (main->m_pInjection != nullptr && main->m_pResult != nullptr) {
        // The vial and volume come fresh from the database, so that the comparison further down
        // can see a sample that was reassigned. The volume is replaced only if the read succeeds
        // (0).
        main->m_pInjection->vialId = InjectionDB::GetVialId(main->m_pResult->injId);
        int number = -1;
        double volume = 0.0;
        // A volume of 0.1, for instance, becomes about 0.10000000149.
        if (InjectionDB::GetInjNumVol(main->m_pResult->injId, number, volume) == 0)
            main->m_pInjection->volume = double(float(volume)); // single precision, as the database keeps it
    }
    // Pushed while the peaks are still there; after the clearing below, Undo would have an empty
    // result to give back. A new step also makes the redo steps invalid.
    m_undo.Push(main, kUndoIntegrate, mainPos);
    m_redo.DeleteAll();
    m_pCurrentEntry->m_pResult->peaks.clear();
    m_pCurrentEntry->m_nSelPeak = m_pCurrentEntry->m_nSel4 = m_pCurrentEntry->m_nSel5 = 0;
    for (Result* grouped : main->m_pResult->groupedResults)
        grouped->peaks.clear();
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, m_pCurrentEntry);

    // The vial or sample set the entry holds differs from the injection's. Either this or
    // `outdated` causes a fetch, and only a successful fetch refreshes the row and clears the
    // processed mark.
    const bool sampleMoved = main->m_pInjection != nullptr && main->m_pVial != nullptr &&
                             (main->m_pVial->id != main->m_pInjection->vialId ||
                              main->m_pResult->sampleSetId != main->m_pInjection->sampleSetId);
    if ((sampleMoved || outdated) && RvData::FetchSampleInfo(main)) {
        RefreshEntryRow(main);
        m_pCurrentEntry->m_nProcessed = 0;
    }
    // For this one update the views find no current entry. The pointer is put back at once, since
    // the steps below work through it.
    RvData* current = m_pCurrentEntry;
    m_pCurrentEntry = nullptr;
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, nullptr);
    m_pCurrentEntry = current;

    Chroms list1, list2;
    // This may replace the whole family by a new one and remove the old main entry, so `main` and
    // `entry` must not be used afterwards. The main entry is looked up again from m_pCurrentEntry.
    ReapplyMethodToEntry(main, m_pCurrentEntry, list1, list2, false);
    RvData* integrated = GetMainEntry(m_pCurrentEntry, m_entries);
    if (integrated == nullptr) {
        // ReapplyMethodToEntry leaves m_nInsertAt at a row; each exit from here on sets it back to
        // -1.
        m_nInsertAt = -1;
        return;
    }
    m_pCurrentEntry = integrated;
    // Asked before the engine changes the family, and used only after success.
    const bool related = IsEntryComplete(integrated, nullptr);
    const int status = integrateFamily(integrated, list2);
    if (status != 0) {
        // The engine's failure is shown and nothing is stamped: the peaks from before come back.
        restoreFromUndo(integrated);
        m_nInsertAt = -1;
        AfxMessageBox(Resources::format(IDS_INTEGRATION_FAILED, CString(ProcStatusText(status)), status),
                      MB_ICONEXCLAMATION);
        return;
    }
    // A chromatogram still being acquired when its entry was made has grown since: the plots read it again.
    if (integrated->m_nWasAcquiring > 0)
        OnRefreshAcquiredData();
    StampProcessedResult(*integrated->m_pResult);
    integrated->m_nProcessed = 1;
    integrated->m_bUnsaved = 0;
    integrated->m_nIntegrated = 1;
    // The new peaks replace manual integration and any amounts computed from the old peaks, and
    // the result is no longer the stored one.
    integrated->m_nManualInt = 0;
    integrated->m_nQuantitated = 0;
    integrated->m_bStoredResult = 0;
    if (related)
        StampEntryResults(integrated, false, false, false, false);
    integrateClearsIntegrationPart(m_pModFlags);

    m_pCurrentEntry->m_nSelPeak = m_pCurrentEntry->m_nSel4 = m_pCurrentEntry->m_nSel5 = 0;
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, nullptr);
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, m_pCurrentEntry);
    // Index 0 names a peak only if the integration found one.
    if (m_pCurrentEntry->m_pResult != nullptr && !m_pCurrentEntry->m_pResult->peaks.empty())
        UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &m_pCurrentEntry->m_nSelPeak);
    m_nInsertAt = -1;
}

// Hands the main chromatogram, the sub-results' channels and the other detectors' chromatograms to
// the engine together. `made` goes through to the engine and on to CalcMsSpectraAndMasses. The
// engine's status is returned, 0 for success.
int ReviewDoc::integrateFamily(RvData* main, Chroms& made)
{
    Result* result = main->m_pResult;
    ChromDB *own = main->m_pChromDB, *visco = nullptr, *lightScattering = nullptr;
    Chroms others;
    CollectEntryChroms(main, &own, &visco, &lightScattering, others);
    std::vector<RvData*> subEntries;
    Chroms subChroms;
    // Sub-results without an entry are left out. Both lists are filled together, so the same index
    // means the same sub-result until the engine runs.
    for (Result* subResult : result->subResults)
        if (RvData* sub = m_entries.EntryOf(subResult)) {
            subEntries.push_back(sub);
            subChroms.push_back(sub->m_pChromDB);
        }
    // The engine works on subChroms itself, so this copy is what shows later which channels it
    // dropped: with A, B, C before and A, C after, `dropped` holds B.
    const Chroms shownBefore = subChroms;
    // The engine may drop sub-results: while it works they stay alive for their entries to let go.
    const bool ms = !subChroms.empty() || m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethMS));
    if (ms)
        result->subResults.SetOwnsResults(false);
    const int status = Proc::Integrate(own, result, m_pProcMeth, main->m_pVial, subChroms, &made, false,
                                       nullptr, nullptr, nullptr, &others, true, nullptr, false, nullptr);
    if (ms) {
        // Done even when the engine failed, because sub-results may have been dropped by then.
        Chroms dropped;
        for (ChromDB* chrom : shownBefore)
            if (std::find(subChroms.begin(), subChroms.end(), chrom) == subChroms.end())
                dropped.push_back(chrom);
        CalcMsSpectraAndMasses(main, subEntries, dropped, made);
    }
    return status;
}

// Looks up the entry's present row, as that may have changed since the push; an entry no longer in
// m_entries is left alone.
void ReviewDoc::restoreFromUndo(RvData* main)
{
    int pos = -1;
    if (main != nullptr && m_entries.IndexOf(main, &pos)) {
        m_undo.Pop(pos, m_entries);
        UpdateAllViews(nullptr, reviewhint::kEntryChanged, m_pCurrentEntry);
    }
}

void ReviewDoc::OnUpdateIntegrate(CCmdUI* pCmdUI)
{
    if (m_bBusy != 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // A chromatogram is enough to enable the item. An entry that lacks a result or vial is turned
    // away later by integrationAgreed.
    pCmdUI->Enable(m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pChromDB != nullptr);
    CString text;
    // A vial without a sample name leaves the method set alone in the title, not after an empty part.
    if (m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pVial != nullptr &&
        !m_pCurrentEntry->m_pVial->sampleName.IsEmpty() && m_pMethSet != nullptr &&
        m_rows2D.FindChrom(m_pCurrentEntry->m_pChromDB))
        text = Resources::format(IDS_INTEGRATE_ITEM_SAMPLE, m_pCurrentEntry->m_pVial->sampleName,
                                 m_pMethSet->GetName());
    else if (m_pMethSet != nullptr)
        text = Resources::format(IDS_INTEGRATE_ITEM_METHOD_SET, m_pMethSet->GetName());
    // Update handlers run again and again, so the item's text is set only when it differs from the
    // last one.
    if (text != m_lastItemText) {
        m_lastItemText = text;
        SetItemText(text);
    }
}
