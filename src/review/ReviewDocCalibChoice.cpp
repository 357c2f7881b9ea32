// Choosing another stored calibration of the current method (22723).
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "SelectCalibDialog.h"

#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/common_ids.h>
#include <model/data/ChromDB.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>

// Answers where a calibration belongs, asking the main entry of the current one's family first and
// the current entry itself when no main entry is found. Empty strings therefore have two meanings:
// with true there is no entry at all, with false the entry has no chromatogram record to read the
// system and channel from.
bool ReviewDoc::CalibrationPlace(CString& system, CString& channel)
{
    system.Empty();
    channel.Empty();
    RvData* entry = m_pCurrentEntry != nullptr ? GetMainEntry(m_pCurrentEntry, m_entries) : nullptr;
    if (entry == nullptr)
        entry = m_pCurrentEntry;
    if (entry == nullptr)
        return true;
    if (entry->m_pChromDB == nullptr)
        return false;
    system = systemNameOf(entry->m_pChromDB);
    channel = entry->m_pChromDB->channel;
    return true;
}

void ReviewDoc::OnSelectCalibration()
{
    if (m_bBusy != 0)
        return;
    SelectCalibDialog dialog(this, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK || ModelDb::IsNull(dialog.m_selectedId) || m_pProcMeth == nullptr ||
        (m_pCalib != nullptr && m_pCalib->id == dialog.m_selectedId))
        return;
    CWaitCursor wait;
    // Looked up before anything is dropped, so a calibration that can't be had leaves the current
    // one in place.
    Calib* chosen = m_calibCache.GetCalibById(m_pProcMeth, dialog.m_selectedId);
    if (chosen == nullptr)
        return;
    // Edited points of the calibration left behind are fitted before it stops being current.
    if (m_bCurveStale != 0)
        RecalculateCalCurve(true);
    // Must follow the refit above: it clears m_pCurve, and RecalculateCalCurve returns at once
    // without a curve.
    dropCurrentCurve();
    m_pCalib = chosen;
    // The flag belongs to the calibration, so it is read back from the cache entry; one changed
    // earlier and chosen again still counts as modified.
    const CalibPlus* cached = m_calibCache.GetEntry(chosen);
    m_bCalibModified = cached != nullptr && cached->m_bModified ? 1 : 0;
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
}

void ReviewDoc::OnUpdateSelectCalibration(CCmdUI* pCmdUI)
{
    bool methodFits = false;
    if (m_pProcMeth != nullptr && m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethGPC))) {
        methodFits = true;
    } else if (m_pProcMeth != nullptr && m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC))) {
        ProcMethParams params;
        // An LC method fits only when its parameters decode with status 0 and name at least one
        // component.
        methodFits = ProcMethParams::Decode(*m_pProcMeth, params) == 0 && !params.components.empty();
    }
    // GetId is reached only when methodFits is true, which implies a method; moving it forward
    // would dereference null.
    pCmdUI->Enable(m_bBusy == 0 && methodFits && !ModelDb::IsNull(m_pProcMeth->GetId()) &&
                   (m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pChromDB != nullptr));
}
