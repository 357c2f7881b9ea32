// Command 22991: a new, untitled processing method of the kind the user picks replaces the current one,
// which is offered for saving first when it was changed; the wizard can build it instead.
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

// Creates an untitled processing method, either by the stored preference or from a dialog, and
// makes it the current one. A changed current method is offered for saving before anything is
// built, so a refusal leaves the review as it was. The method stays in a unique_ptr until it is
// installed directly or a wizard pass has finished; only then does the review own it. Installing
// swaps the method and its flags first, then drops the old method, and after that brings the
// entry's result, the views and the calibration in line.
constexpr int kNewMethodLcType = 1;
// The right to store processing methods: without it a wizard's method counts as not stored.
constexpr int kStoreMethodPrivilege = 40;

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

// Only preference 1 gives the GPC type. With no preference callback or any other value the answer
// is kNewMethodLcType, even where NewProcessingMethod would ask the user.
int ReviewDoc::PreferredProcessingType()
{
    return processingPreference && processingPreference() == 1 ? int(ProcMeth::kGpcType) : kNewMethodLcType;
}

void ReviewDoc::NewProcessingMethod(bool runWizard, bool lightScatteringOnly)
{
    CWaitCursor wait;
    CWnd* parent = firstView();
    // With an unchanged method the calibration's own flags decide whether its saving is offered;
    // after the save prompt the method's m_bStored decides instead.
    bool offerCalibrationSave = m_bCurveStale != 0 || m_bCalibModified != 0;
    if (anyPartModified(m_pModFlags)) {
        if (!promptSaveProcMeth(m_pProcMeth, true))
            return;
        offerCalibrationSave = m_pModFlags->m_bStored != 0;
    }
    std::unique_ptr<ProcMeth> made;
    bool series = false;
    // A missing callback counts as 0, so no dialog opens. Cases 0 and 1 keep the caller's
    // runWizard, while the dialog's answer replaces it.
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
        dialog.m_bNoChromatogram = m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pChromDB == nullptr;
        dialog.m_bWizard = runWizard && !dialog.m_bNoChromatogram ? TRUE : FALSE;
        wait.Restore();
        if (dialog.DoModal() != IDOK)
            return;
        runWizard = dialog.m_bWizard != 0;
        series = dialog.m_nSeries == 1;
        made = dialog.TakeMethod();
        break;
    }
    }
    if (!made)
        return;
    // The old method's change mark is cleared only here, past every early return, so cancelling
    // the dialog keeps the changes marked.
    if (m_pModFlags != nullptr)
        m_pModFlags->SetModified(0);
    CString name = Resources::string(AFX_IDS_UNTITLED);
    name.AppendFormat(" %d", m_nUntitledCount++);
    made->SetName(name);
    made->SetComment(CString());

    if (!runWizard) {
        EmptyUndoRedo();
        installNewProcMethod(made.release(), false, offerCalibrationSave, false, true);
        return;
    }
    const int passes = newMethodWizardPasses(*made, series);
    // A method no pass finished is not kept; one that finished a pass is the review's.
    if (RunProcMethWizard(made.get(), false, series, lightScatteringOnly, passes))
        made.release();
}

// Takes ownership of the method. Both keep flags go on to DumpProcMethod for the old method, and a
// wizard method counts as keepCalibrations there whatever the caller passed.
void ReviewDoc::installNewProcMethod(ProcMeth* method, bool fromWizard, bool offerCalibrationSave,
                                     bool keepCalibrations, bool keepModifiedCalibrations)
{
    if (method == nullptr)
        return;
    ProcMeth* const old = m_pProcMeth;
    const int kind = fromWizard ? PMModFlags::kWizard : PMModFlags::kNew;
    // A method that is already current keeps its flags object and cache entry; adding it again
    // would make a second set.
    if (method != old) {
        m_pProcMeth = method;
        m_pModFlags = addNewFlags(method, kind);
        m_procMethCache.Add(method);
    }
    if (m_pModFlags != nullptr) {
        m_pModFlags->m_nKind = kind;
        m_pModFlags->SetModified(0);
        // A method without a database id is never stored. A wizard's method with an id but without
        // privilege 40 also gets 0 and is then marked modified with 2.
        m_pModFlags->m_bStored =
            !ModelDb::IsNull(method->GetId()) && (!fromWizard || procMethPrivilege(kStoreMethodPrivilege))
                ? 1
                : 0;
        if (fromWizard && m_pModFlags->m_bStored == 0) {
            m_pModFlags->SetModified(2);
            UpdateAllViews(nullptr, reviewhint::kMethodMarkedModified, m_pModFlags);
        }
    }
    m_procMethCache.MoveToFront(method);
    // The current calibration is cleared only when the old method was really dropped and m_pCalib
    // is null afterwards.
    if (old != method &&
        DumpProcMethod(old, offerCalibrationSave, false, keepCalibrations || fromWizard,
                       keepModifiedCalibrations, false) &&
        m_pCalib == nullptr)
        clearCurrentCalibration();
    if (!keepCalibrations)
        PrepareEntryResult(m_pCurrentEntry, true, false);
    RefreshMethodViews();
    UpdateMethodSetNames(m_pProcMeth->GetName(), CString(), false);
    // The plain path passes false and true for the keep flags, so it selects a calibration; only
    // true for both skips this.
    if (!(keepCalibrations && keepModifiedCalibrations))
        SelectCalibrationForEntry(true);
}
