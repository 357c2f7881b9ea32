// Storing the method the processing-method wizard built: the rights tested, the calibration question and
// the comment asked, the method stored in place or under a new name, and then made the document's (flags,
// head of the cache) with its calibrations copied where the user chose so.
#include "ReviewDoc.h"

#include <base/data/ProjectContext.h>
#include <base/data/SysObjSignOff.h>
#include <dialogs/MethodDlg.h>
#include <dialogs/PMModFlags.h>
#include <dialogs/RvSaveResultDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ModelStatus.h>
#include <resources/Resources.h>
#include <resources/calibsaveas_ids.h>
#include <resources/procmeth_ids.h>
#include <resources/reviewsave_ids.h>

namespace {

// A missing project context counts as a missing right. The caller can then still store the method
// if PMModFlags::LockedAndHasPriv() allows it, but it can copy no calibrations.
bool wizardPrivilege(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

// Both project settings must hold: a comment mode other than 0 and the calibration comment
// switched on. Without a context or project no comment is asked.
bool wizardCommentAsked()
{
    const ProjectContext* context = ProjectContext::Current();
    const ProjectBase* project = context != nullptr ? context->GetProject() : nullptr;
    return project != nullptr && project->commentMode != 0 && project->calibrationComment;
}

} // namespace

// Returns 0 for a null method and when a permitted store was cancelled or failed; the caches are
// then left untouched. A user without the right to store still gets 1: the method becomes the
// document's cached one, but nothing is written.
int ReviewDoc::SaveMethodFromWizard(ProcMeth* method, const CString& comment, bool saveAs,
                                    bool keepCalibration, bool firstPass, SysObjSignOff& signOff)
{
    if (method == nullptr)
        return 0;
    CWaitCursor wait;
    // Kept before any store, because the store can give the method another id. The old id is later
    // the source of the calibration copy and the proof that a new version exists.
    const quint32 oldId = method->GetId();
    const bool mayStore = wizardPrivilege(40) || PMModFlags::LockedAndHasPriv();
    const bool mayCopy = wizardPrivilege(34) && wizardPrivilege(103);
    bool inPlace = true;
    bool newName = saveAs;
    bool copy = false;
    const bool hasCalibration = !ModelDb::IsNull(oldId) && Calib::HasCalibrations(oldId);

    // The user is asked only on the first pass, with both rights and with flags at hand. Otherwise
    // the calibrations are copied without a question, and the later saveAs test decides where the
    // method goes.
    if (keepCalibration) {
        if (firstPass && mayStore && mayCopy && m_pModFlags != nullptr) {
            inPlace = false;
            // The wizard makes the calibration settings anew: a clear-fits answer has no use here.
            bool clearFits = false;
            copy = m_pModFlags->AskCopyCalibration(inPlace, newName, clearFits);
        } else {
            copy = true;
            newName = false;
        }
    } else if (mayStore && mayCopy && hasCalibration && !saveAs) {
        // Yes clears inPlace as well as setting newName, so cancelling the save-as dialog cannot
        // end in overwriting the old method. No keeps the store in place.
        if (AfxMessageBoxFormat(IDS_WIZARD_STORE_AS_NEW_QUESTION, MB_YESNO | MB_ICONQUESTION, 0,
                                method->GetName()) == IDYES) {
            newName = true;
            inPlace = false;
        }
    }
    wait.Restore();
    const bool copying = mayStore && mayCopy && copy && hasCalibration;
    CString copyComment = comment;
    if (copying && wizardCommentAsked()) {
        RvSaveResultDlg dialog;
        const CString subtitle = Resources::string(IDS_PROC_METHOD_DIALOG_TITLE) + ": " + method->GetName();
        if (dialog.DoModal(copyComment, 250, 1, Resources::string(IDS_SAVE_PROC_METHOD_COMMENT_TITLE),
                           subtitle) != IDOK)
            inPlace = newName = false;
        wait.Restore();
    }
    // Puts back a save-as request that the branch above dropped. With keepCalibration and saveAs
    // true but firstPass false, newName is false and inPlace true on arrival, and both are flipped
    // here. A cancelled comment has cleared inPlace already, so the cancel stands and the store
    // below returns 0.
    if (saveAs && inPlace) {
        inPlace = false;
        newName = true;
    }

    bool stored = false;
    if (mayStore) {
        const CString oldName = method->GetName();
        MethodDlg dialog(IDS_PROC_METHOD_DIALOG_TITLE);
        dialog.SetStoredAlongside(
            [&signOff](quint32 id, int version) { return signOff.StoreSigned(id, version); });
        // The new name is tried first. Storing in place follows only if that did not succeed and
        // inPlace still permits it.
        stored = newName && dialog.SaveAs(*method);
        if (!stored && inPlace)
            stored = dialog.Save(*method);
        wait.Restore();
        if (!stored)
            return 0;
        if (method->GetName() != oldName)
            releaseReplacedEditMark(*method, oldName);
    }

    PMModFlags* flags = m_modFlagsCache.GetFlags(method);
    if (flags == nullptr)
        flags = addNewFlags(method, PMModFlags::kCached);
    // Only a real store clears the marks. A method that was merely cached keeps them, so
    // MethodNeedsStore() can still report it when results are saved.
    if (stored) {
        flags->m_bStored = 1;
        flags->SetModified(0);
    }
    flags->m_nKind = PMModFlags::kCached;
    if (!m_procMethCache.FindKey(method))
        m_procMethCache.Add(method);
    m_procMethCache.MoveToFront(method);

    // Calibrations go only to a method that was stored as a version of its own.
    if (copying && stored && method->GetId() != oldId) {
        if (m_pCalib != nullptr)
            m_pCalib->copyMark = 1;
        const int rc = Calib::CopyCalibrations(*method, copyComment, oldId, m_pCalib);
        // A failed copy is reported but does not change the return value, because the method
        // itself is stored by now. The document's calibration flags are cleared only after a
        // successful copy, so unsaved changes stay marked otherwise.
        if (rc != 0) {
            AfxMessageBoxFormat(IDS_CALIBRATIONS_NOT_COPIED, MB_OK | MB_ICONEXCLAMATION, 0, method->GetName(),
                                CString(ModelStatusText(rc)));
        } else if (m_pCalib != nullptr) {
            m_bCalibModified = 0;
            m_bCurveStale = 0;
        }
    }
    return 1;
}
