// Storing the current calibration with a new processing method: the user confirms, the pending point edits
// are committed and the comment is asked, and the questions about points are answered, all before the
// method is stored under its new name; then the standards' results and the calibration are written as the
// new method's. The method under its former name keeps its stored calibration, and the loaded results keep
// theirs.
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "SaveAsCalibDlg.h"

#include <base/data/ProjectContext.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/common_ids.h>
#include <resources/reviewsave_ids.h>

namespace {

constexpr int kSaveAsCalibPrivilege = 34;
constexpr int kSaveAsResultPrivilege = 103;
constexpr int kSaveAsMethodPrivilege = 40;

bool saveCalibAsPrivilege(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

bool saveCalibAsRights()
{
    return saveCalibAsPrivilege(kSaveAsCalibPrivilege) && saveCalibAsPrivilege(kSaveAsResultPrivilege) &&
           (saveCalibAsPrivilege(kSaveAsMethodPrivilege) || PMModFlags::LockedAndHasPriv());
}

} // namespace

void ReviewDoc::OnUpdateSaveCalibrationAs(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && saveCalibAsRights() && m_pCalib != nullptr && m_pProcMeth != nullptr &&
                   calibrationWorthStoring() && !currentEntryBlocksSaving());
}

void ReviewDoc::OnSaveCalibrationAs()
{
    // The command can come from a shortcut or automation while its item is stale: test again.
    if (m_bBusy != 0 || !saveCalibAsRights() || m_pCalib == nullptr || m_pProcMeth == nullptr ||
        !calibrationWorthStoring() || currentEntryBlocksSaving())
        return;
    CWaitCursor wait;
    if (SaveAsCalibDlg().DoModal() != IDOK)
        return;
    wait.Restore();
    if (m_bCurveStale != 0 && !ViewsAgree(reviewhint::kCommitCalibrationPoints))
        return;
    CString comment;
    if (!askSaveComment(IDS_SAVE_CALIBRATION_TITLE, comment))
        return;
    wait.Restore();
    // Every point resting on a stored result is another method's once the method has its new name.
    std::vector<CalCurve> curves = m_pCalib->curves;
    std::vector<RvData*> toStore;
    if (planCalibrationResults(curves, true, toStore) != 0)
        return;

    ProcMeth& method = *m_pProcMeth;
    const CString oldName = method.GetName();
    const quint32 formerId = m_pCalib->id;
    // Without its name the method is stored as a new one, and only the current channel's line of the
    // method set follows it: the other lines keep the method under its former name.
    method.SetName(CString());
    if (SaveProcMethod(true, true) == 0) {
        method.SetName(oldName);
        return;
    }
    wait.Restore();
    // The user goes on with the new method: the mark on the former name is given up.
    releaseReplacedEditMark(method, oldName);
    UpdateAllViews(nullptr, reviewhint::kProcessingMethod, static_cast<Method*>(&method));

    // A calibration of the new method, naming the one it came from: the former method's stays current.
    const std::vector<CalCurve> before = m_pCalib->curves;
    m_pCalib->curves = curves;
    m_pCalib->comments = comment;
    m_pCalib->procMethId = method.GetId();
    m_pCalib->procMethName = method.GetName();
    if (!ModelDb::IsNull(formerId))
        m_pCalib->originId = formerId;
    m_pCalib->id = GetNULL_IDENT();
    // A calibration that could not be written stays the new method's, unstored: a later save must not
    // supersede the former method's.
    settleSavedCalibration(writeCalibration(toStore, comment, before));
}
