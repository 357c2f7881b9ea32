// Storing the review's processing method, in place or under a new name: the right and the views asked first,
// the calibrations copied to a new name when the user asks; afterwards the loaded results, the cached
// calibrations and the method set follow the stored method.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/ProjectContext.h>
#include <dialogs/MethodDlg.h>
#include <dialogs/PMModFlags.h>
#include <dialogs/RvSaveResultDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/ModelStatus.h>
#include <resources/Resources.h>
#include <resources/procmeth_ids.h>
#include <resources/reviewsave_ids.h>

namespace {

constexpr int kSaveProcMethodPrivilege = 40;

// Either the privilege or PMModFlags::LockedAndHasPriv is enough, so a user without the privilege
// can still pass.
bool maySaveProcMethod()
{
    const ProjectContext* context = ProjectContext::Current();
    return (context != nullptr && context->UserHasPrivilege(kSaveProcMethodPrivilege)) ||
           PMModFlags::LockedAndHasPriv();
}

// Both project settings must be on; without a context or a project no comment is asked for and the
// copied calibrations get an empty one.
bool procMethCommentAsked()
{
    const ProjectContext* context = ProjectContext::Current();
    const ProjectBase* project = context != nullptr ? context->GetProject() : nullptr;
    return project != nullptr && project->commentMode != 0 && project->calibrationComment;
}

// The kinds a store in review turns into "opened by the user".
bool procMethKindBecomesOpened(int kind)
{
    return kind == PMModFlags::kNone || kind == PMModFlags::kClearedDefault || kind == PMModFlags::kNew ||
           kind == PMModFlags::kWizard;
}

} // namespace

// Everything up to the store can still end the save with 0. Once the method is stored the result
// is 1, even if copying the calibrations fails. The followers then run in a fixed order: edit
// mark, flags, calibration copies, loaded results, calibration cache, views and method set.
int ReviewDoc::SaveProcMethod(bool saveAs, bool forCalibration)
{
    if (m_pProcMeth == nullptr || m_pModFlags == nullptr || !maySaveProcMethod())
        return 0;
    CWaitCursor wait;
    if (!ViewsAgree(reviewhint::kValidateMethodFields))
        return 0;
    ProcMeth& method = *m_pProcMeth;
    // Name and id are taken before the store, which can change both. Later steps find the former
    // method's results, calibrations and method set lines by these values.
    const CString oldName = method.GetName();
    const quint32 oldId = method.GetId();
    // The former id is passed on only when parts 1 and 2 are both unmodified; otherwise secondId
    // is null. A store that does not happen sets it back to null below.
    method.secondId = m_pModFlags->PartModified(1) || m_pModFlags->PartModified(2) ? GetNULL_IDENT() : oldId;

    bool inPlace = true;
    bool newName = saveAs || IsUntitledMethodName(oldName);
    bool copy = false;
    bool clearFits = false;
    const bool hasCalibration = Calib::HasCalibrations(oldId);
    // For a calibration save nothing is asked, so copy and clearFits stay false: no calibration is
    // copied and no cached fit is cleared.
    if (!forCalibration) {
        copy = m_pModFlags->AskCopyCalibration(inPlace, newName, clearFits);
        wait.Restore();
    }
    CString comment;
    if (copy && hasCalibration && procMethCommentAsked()) {
        RvSaveResultDlg dialog;
        const CString subtitle = Resources::string(IDS_PROC_METHOD_DIALOG_TITLE) + ": " + oldName;
        // Cancelling the comment turns both ways of storing off, so the save ends at the test of
        // stored with nothing written.
        if (dialog.DoModal(comment, 250, 1, Resources::string(IDS_SAVE_PROC_METHOD_COMMENT_TITLE),
                           subtitle) != IDOK)
            inPlace = newName = false;
        wait.Restore();
    }
    // An explicit Save As overrides in-place storing. A cancelled comment has already cleared
    // inPlace, so this does not switch newName on again.
    if (saveAs && inPlace) {
        inPlace = false;
        newName = true;
    }

    MethodDlg dialog(IDS_PROC_METHOD_DIALOG_TITLE);
    // An untitled method can enter with both flags true: Save is tried first and SaveAs follows
    // only if it fails. A titled one with newName false gets no second try.
    bool stored = inPlace && dialog.Save(method);
    if (!stored && newName)
        stored = dialog.SaveAs(method);
    wait.Restore();
    if (!stored) {
        method.secondId = GetNULL_IDENT();
        return 0;
    }
    // The names decide, not the path taken: a SaveAs that keeps the same name is not a rename and
    // moves no edit mark.
    const bool renamed = method.GetName() != oldName;
    if (renamed)
        releaseReplacedEditMark(method, oldName);

    m_pModFlags->m_bStored = 1;
    m_pModFlags->SetModified(0);
    // Kinds outside the four in procMethKindBecomesOpened keep their value.
    if (procMethKindBecomesOpened(m_pModFlags->m_nKind))
        m_pModFlags->m_nKind = PMModFlags::kOpened;

    quint32 replacedCalibId = GetNULL_IDENT();
    bool copied = false;
    if (copy && hasCalibration) {
        // The id before the copy is kept so that a change of m_pCalib's id can be noticed, and so
        // that results quantitated with the former calibration can be found.
        const quint32 before = m_pCalib != nullptr ? m_pCalib->id : GetNULL_IDENT();
        if (m_pCalib != nullptr)
            m_pCalib->copyMark = 1;
        const int rc = Calib::CopyCalibrations(method, comment, oldId, m_pCalib);
        // The method is already stored, so a failed copy is reported and the save goes on with
        // copied false. After a rename, followMethodInCalibCache then clears the cached
        // calibrations' ids so that they are stored anew.
        if (rc != 0) {
            AfxMessageBoxFormat(IDS_CALIBRATIONS_NOT_COPIED, MB_OK | MB_ICONEXCLAMATION, 0, method.GetName(),
                                CString(ModelStatusText(rc)));
            wait.Restore();
        }
        copied = rc == 0;
        // A new id means the review now holds the stored copy: its modified and stale marks go,
        // and the cache entry takes the new id as its stored one.
        if (m_pCalib != nullptr && m_pCalib->id != before) {
            m_bCalibModified = 0;
            m_bCurveStale = 0;
            replacedCalibId = before;
            if (CalibPlus* cached = m_calibCache.GetEntry(m_pCalib)) {
                cached->m_bModified = false;
                cached->m_storedId = m_pCalib->id;
            }
        }
    }

    // Results are relinked before the cache is treated, because clearing fits there can set
    // m_pCalib's id to null.
    restampLoadedResults(oldName, oldId, replacedCalibId);
    followMethodInCalibCache(copied, forCalibration, renamed, clearFits);

    if (renamed)
        UpdateAllViews(nullptr, reviewhint::kMethodReplaced, method.GetName());
    const bool oldUntitled = IsUntitledMethodName(oldName) && !IsUntitledMethodName(method.GetName());
    const CString channel = m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pChromDB != nullptr
                                ? m_pCurrentEntry->m_pChromDB->channel
                                : CString();
    // Both channels must be known to differ: "A" against "B" gives true, while an empty channel on
    // either side gives false. True makes UpdateMethodSetNames leave the lines alone and change
    // only the default name.
    const bool otherChannel = !channel.IsEmpty() && m_pCalib != nullptr && !m_pCalib->channel.IsEmpty() &&
                              channel != m_pCalib->channel;
    UpdateMethodSetNames(method.GetName(), oldName, otherChannel);
    if (oldUntitled)
        UpdateAllViews(nullptr, reviewhint::kUntitledMethodDropped, oldName);
    // Saving under a name another cached method already bears leaves two copies in memory; the
    // older one is dropped.
    if (renamed)
        releaseOlderNamesakes(method);
    return 1;
}

// False means nothing was stored. An untitled method can still be led to a new name, since
// SaveProcMethod decides that from the name.
bool ReviewDoc::SaveProcMethodCallback()
{
    if (SaveProcMethod(false, false) == 0)
        return false;
    if (m_pModFlags != nullptr) {
        m_pModFlags->SetModified(0);
        m_pModFlags->m_bStored = 1;
    }
    return true;
}

void ReviewDoc::saveProcMethodCommand(bool saveAs)
{
    if (m_pProcMeth == nullptr)
        return;
    const CString name = m_pProcMeth->GetName();
    SaveProcMethod(saveAs, false);
    // The store tells the views and can drop cached methods, so the pointer is tested again before
    // use.
    if (m_pProcMeth == nullptr)
        return;
    if (m_procMethCache.FindKey(m_pProcMeth))
        m_procMethCache.MoveToFront(m_pProcMeth);
    if (m_pProcMeth->GetName() != name) {
        UpdateAllViews(nullptr, reviewhint::kProcessingMethod, static_cast<Method*>(m_pProcMeth));
        // Telling the views about the calibration can touch its flags; both are put back so that
        // the notice neither marks it changed nor hides a real change.
        const unsigned char modified = m_bCalibModified;
        const int stale = m_bCurveStale;
        UpdateAllViews(nullptr, reviewhint::kCalibration, m_pCalib);
        m_bCalibModified = modified;
        m_bCurveStale = stale;
    }
}

void ReviewDoc::OnSaveProcMethod()
{
    // The command can come from a shortcut or automation while its item is stale: test the right again.
    if (m_bBusy != 0 || m_pProcMeth == nullptr || !maySaveProcMethod())
        return;
    saveProcMethodCommand(IsUntitledMethodName(m_pProcMeth->GetName()));
}

void ReviewDoc::SaveProcMethodAs()
{
    if (maySaveProcMethod())
        saveProcMethodCommand(true);
}

void ReviewDoc::OnSaveProcMethodAs()
{
    if (m_bBusy == 0)
        SaveProcMethodAs();
}

void ReviewDoc::OnUpdateSaveProcMethod(CCmdUI* pCmdUI)
{
    const bool storable =
        m_pProcMeth != nullptr && (m_pProcMeth->GetEditState() == Method::kNewFromTemplate ||
                                   m_pProcMeth->GetEditState() == Method::kMarkedByMe);
    // Save needs a storable edit state and actual changes; OnSaveProcMethod repeats only the busy,
    // null and right tests.
    pCmdUI->Enable(m_bBusy == 0 && maySaveProcMethod() && storable && m_pModFlags != nullptr &&
                   m_pModFlags->Modified());
}

void ReviewDoc::OnUpdateSaveProcMethodAs(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && maySaveProcMethod());
}
