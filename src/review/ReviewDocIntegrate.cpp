// Command 22632: integrating the current entry's family with the current processing method, with Undo.
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "ReviewStamp.h"

#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/InjectionDB.h>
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
    if (flags == nullptr || !flags->PartModified(kIntegratedPart))
        return;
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

bool ReviewDoc::integrationAgreed(RvData* entry)
{
    if (entry == nullptr || entry->m_pChromDB == nullptr || entry->m_pResult == nullptr ||
        entry->m_pVial == nullptr)
        return false;
    return ViewsAgree(reviewhint::kCommitTableEdits) && ViewsAgree(reviewhint::kValidateMethodFields);
}

void ReviewDoc::IntegrateCurrentEntry()
{
    RvData* entry = m_pCurrentEntry;
    if (!integrationAgreed(entry) || m_pProcMeth == nullptr)
        return;
    CWaitCursor wait;
    RvData* main = GetMainEntry(entry, m_entries);
    int mainPos = -1;
    if (main == nullptr || !m_entries.IndexOf(main, &mainPos))
        return;
    if (main != entry) {
        m_pCurrentEntry = main;
        UpdateAllViews(nullptr, reviewhint::kCurrentEntry, entry);
    }
    if (main->m_pInjection != nullptr && main->m_pResult != nullptr) {
        main->m_pInjection->vialId = InjectionDB::GetVialId(main->m_pResult->injId);
        int number = -1;
        double volume = 0.0;
        if (InjectionDB::GetInjNumVol(main->m_pResult->injId, number, volume) == 0)
            main->m_pInjection->volume = double(float(volume)); // single precision, as the database keeps it
    }
    m_undo.Push(main, kUndoIntegrate, mainPos);
    m_redo.DeleteAll();
    m_pCurrentEntry->m_pResult->peaks.clear();
    m_pCurrentEntry->m_nSelPeak = m_pCurrentEntry->m_nSel4 = m_pCurrentEntry->m_nSel5 = 0;
    for (Result* grouped : main->m_pResult->groupedResults)
        grouped->peaks.clear();
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, m_pCurrentEntry);

    const bool sampleMoved = main->m_pInjection != nullptr && main->m_pVial != nullptr &&
                             (main->m_pVial->id != main->m_pInjection->vialId ||
                              main->m_pResult->sampleSetId != main->m_pInjection->sampleSetId);
    if (sampleMoved && RvData::FetchSampleInfo(main))
        m_pCurrentEntry->m_nProcessed = 0;
    RvData* current = m_pCurrentEntry;
    m_pCurrentEntry = nullptr;
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, nullptr);
    m_pCurrentEntry = current;

    Chroms list1, list2;
    ReapplyMethodToEntry(main, m_pCurrentEntry, list1, list2, false);
    RvData* integrated = GetMainEntry(m_pCurrentEntry, m_entries);
    if (integrated == nullptr) {
        m_nInsertAt = -1;
        return;
    }
    m_pCurrentEntry = integrated;
    Result* result = integrated->m_pResult;
    ChromDB *own = integrated->m_pChromDB, *visco = nullptr, *lightScattering = nullptr;
    Chroms others;
    CollectEntryChroms(integrated, &own, &visco, &lightScattering, others);
    const bool related = IsEntryComplete(integrated, nullptr);
    Chroms subChroms;
    for (Result* subResult : result->subResults)
        if (RvData* sub = m_entries.EntryOf(subResult))
            subChroms.push_back(sub->m_pChromDB);

    const int status =
        Proc::Integrate(own, result, m_pProcMeth, integrated->m_pVial, subChroms, &list2, false, nullptr,
                        nullptr, nullptr, &others, true, nullptr, false, nullptr);
    if (status != 0) {
        // The engine's failure is shown and nothing is stamped: the peaks from before come back.
        restoreFromUndo(integrated);
        m_nInsertAt = -1;
        AfxMessageBox(Resources::format(IDS_INTEGRATION_FAILED, CString(ProcStatusText(status)), status),
                      MB_ICONEXCLAMATION);
        return;
    }
    StampProcessedResult(*result);
    integrated->m_nProcessed = 1;
    integrated->m_bUnsaved = 0;
    integrated->m_nIntegrated = 1;
    integrated->m_nManualInt = 0;
    integrated->m_nQuantitated = 0;
    integrated->m_bStoredResult = 0;
    if (related)
        StampEntryResults(integrated, false, false, false, false);
    integrateClearsIntegrationPart(m_pModFlags);

    m_pCurrentEntry->m_nSelPeak = m_pCurrentEntry->m_nSel4 = m_pCurrentEntry->m_nSel5 = 0;
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, nullptr);
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, m_pCurrentEntry);
    if (m_pCurrentEntry->m_pResult != nullptr && !m_pCurrentEntry->m_pResult->peaks.empty())
        UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &m_pCurrentEntry->m_nSelPeak);
    m_nInsertAt = -1;
}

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
    pCmdUI->Enable(m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pChromDB != nullptr);
    CString text;
    if (m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pVial != nullptr && m_pMethSet != nullptr &&
        m_rows2D.FindChrom(m_pCurrentEntry->m_pChromDB))
        text = Resources::format(IDS_INTEGRATE_ITEM_SAMPLE, m_pCurrentEntry->m_pVial->sampleName,
                                 m_pMethSet->GetName());
    else if (m_pMethSet != nullptr)
        text = Resources::format(IDS_INTEGRATE_ITEM_METHOD_SET, m_pMethSet->GetName());
    if (text != m_lastItemText) {
        m_lastItemText = text;
        SetItemText(text);
    }
}
