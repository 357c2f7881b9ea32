// Command 22991: a new, untitled processing method of the kind the user picks replaces the current one,
// which is offered for saving first when it was changed.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/ProjectContext.h>
#include <dialogs/NewMethodDialog.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>

namespace {

constexpr int kNewMethodLcType = 1;

} // namespace

void ReviewDoc::OnNewProcMethod()
{
    if (m_bBusy == 0)
        NewProcessingMethod(false, false);
}

void ReviewDoc::OnUpdateNewProcMethod(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && !PMModFlags::LockedAndHasPriv());
}

void ReviewDoc::NewProcessingMethod(bool, bool)
{
    CWaitCursor wait;
    POSITION first = PutPrimaryViewsFirst();
    CWnd* parent = first != nullptr ? GetNextView(first) : nullptr;
    bool offerCalibrationSave = m_bCurveStale != 0 || m_bCalibModified != 0;
    if (anyPartModified(m_pModFlags)) {
        if (!promptSaveProcMeth(m_pProcMeth, true))
            return;
        offerCalibrationSave = m_pModFlags->m_bStored != 0;
    }
    std::unique_ptr<ProcMeth> made;
    switch (processingPreference ? processingPreference() : 0) {
    case 0:
        made = ProcMeth::Make(kNewMethodLcType);
        break;
    case 1:
        made = ProcMeth::Make(ProcMeth::kGpcType);
        break;
    default: {
        const ProjectContext* context = ProjectContext::Current();
        NewMethodDialog dialog(parent, m_pProcMeth != nullptr ? m_pProcMeth->processingType : 0,
                               context != nullptr ? context->GetDefaultDataProcType() : 0);
        wait.Restore();
        if (dialog.DoModal() != IDOK)
            return;
        made = dialog.TakeMethod();
        break;
    }
    }
    if (!made)
        return;
    if (m_pModFlags != nullptr)
        m_pModFlags->SetModified(0);

    EmptyUndoRedo();
    ProcMeth* const old = m_pProcMeth;
    CString name = Resources::string(AFX_IDS_UNTITLED);
    name.AppendFormat(" %d", m_nUntitledCount++);
    made->SetName(name);
    made->SetComment(CString());
    m_pProcMeth = made.release();
    m_pModFlags = addNewFlags(m_pProcMeth, PMModFlags::kNew);
    m_procMethCache.Add(m_pProcMeth);
    m_procMethCache.MoveToFront(m_pProcMeth);
    if (DumpProcMethod(old, offerCalibrationSave, false, false, true, false) && m_pCalib == nullptr)
        clearCurrentCalibration();
    PrepareEntryResult(m_pCurrentEntry, true, false);
    RefreshMethodViews();
    UpdateMethodSetNames(m_pProcMeth->GetName(), CString(), false);
    SelectCalibrationForEntry(true);
}
