// Storing the current calibration: the rights and the method tested, the comment asked, the questions about
// points whose results are another method's or not stored answered, and only then the standards' results
// and the calibration written in one transaction; the loaded results follow the new calibration version.
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "RvSaveCalibGLP.h"

#include <base/data/ProjectContext.h>
#include <base/data/SysObjSignOff.h>
#include <dialogs/PMModFlags.h>
#include <dialogs/RvSaveResultDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethLC.h>
#include <resources/Resources.h>
#include <resources/calibsaveas_ids.h>
#include <resources/procmeth_ids.h>
#include <resources/reviewsave_ids.h>

namespace {

constexpr int kSaveCalibPrivilege = 34;
constexpr int kSaveResultPrivilege = 103;
constexpr int kSaveMethodPrivilege = 40;
constexpr int kBlockedChromStatus1 = 1;
constexpr int kBlockedChromStatus3 = 3;

bool saveCalibPrivilege(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

bool saveCalibRights()
{
    return saveCalibPrivilege(kSaveCalibPrivilege) && saveCalibPrivilege(kSaveResultPrivilege);
}

bool chromBlocksSaving(const ChromDB* chrom)
{
    return chrom != nullptr &&
           (chrom->status == kBlockedChromStatus1 || chrom->status == kBlockedChromStatus3);
}

} // namespace

bool ReviewDoc::currentEntryBlocksSaving() const
{
    if (m_pCurrentEntry == nullptr)
        return false;
    return chromBlocksSaving(m_pCurrentEntry->m_pChromDB) || chromBlocksSaving(m_pCurrentEntry->m_pChrom);
}

bool ReviewDoc::calibrationWorthStoring() const
{
    // A GPC calibration is the method's curve itself: it is worth storing before any standard was run.
    return m_pCalib != nullptr &&
           (!m_pCalib->curves.empty() ||
            (m_pProcMeth != nullptr && m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethGPC))));
}

// A stale curve counts as a change just as a modified calibration does; with neither there is
// nothing to save, and the rights are not even looked up.
bool ReviewDoc::CanSaveCalibration()
{
    if (m_pCalib == nullptr || (m_bCalibModified == 0 && m_bCurveStale == 0) || calibrationSpared())
        return false;
    return saveCalibRights() && calibrationWorthStoring() && !currentEntryBlocksSaving();
}

void ReviewDoc::OnUpdateSaveCalibration(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && CanSaveCalibration());
}

void ReviewDoc::OnSaveCalibration()
{
    // The command can come from a shortcut or automation while its item is stale: test again.
    if (m_bBusy != 0 || !CanSaveCalibration())
        return;
    SaveCalibrationOnPrompt();
}

// SaveCalibration may store the method under a new name on the way. Comparing the name before and
// after catches this even when the calibration itself was then cancelled, so the views still get
// the new method.
void ReviewDoc::SaveCalibrationOnPrompt()
{
    if (m_pProcMeth == nullptr)
        return;
    const CString name = m_pProcMeth->GetName();
    SaveCalibration();
    if (m_pProcMeth != nullptr && m_pProcMeth->GetName() != name) {
        UpdateAllViews(nullptr, reviewhint::kProcessingMethod, static_cast<Method*>(m_pProcMeth));
        UpdateAllViews(nullptr, reviewhint::kCalibration, m_pCalib);
    }
}

// False means only that the dialog was not confirmed. Without a project, or where it wants no
// calibration comment, the result is true and comment stays as passed; if it is empty,
// storeCalibrationResults lets the standards ask. A calibration must be loaded by the time the
// dialog is built, as its titles read it.
bool ReviewDoc::askSaveComment(unsigned titleId, CString& comment)
{
    const ProjectContext* context = ProjectContext::Current();
    const ProjectBase* project = context != nullptr ? context->GetProject() : nullptr;
    if (project == nullptr || project->commentMode == 0 || !project->calibrationComment)
        return true;
    RvSaveResultDlg dialog;
    dialog.m_bCalibration = 1;
    const CString title = Resources::format(kw::res::StringId(titleId), m_pCalib->channel);
    const CString subtitle = Resources::string(IDS_PROC_METHOD_DIALOG_TITLE) + ": " + m_pCalib->procMethName;
    const bool ok = dialog.DoModal(comment, 250, 1, title, subtitle) == IDOK;
    CWinApp::DoWaitCursorStatic(0);
    return ok;
}

// Returns 0 when the calibration was stored or nothing needed storing, 1 when a check, a question
// or a missing right stops it, and otherwise the status of the failed write.
int ReviewDoc::SaveCalibration()
{
    if (m_pCalib == nullptr || m_pProcMeth == nullptr)
        return 1;
    CWaitCursor wait;
    // Views may hold point edits that are not committed yet; one that refuses to commit them stops
    // the save before anything is asked.
    if (m_bCurveStale != 0 && !ViewsAgree(reviewhint::kCommitCalibrationPoints))
        return 1;
    // A calibration with unsaved changes is stored even when no processed entry uses it: the user asked.
    if (m_bCurveStale == 0 && !MethodNeedsStore(m_pModFlags) && m_bCalibModified == 0)
        return 0;
    if (!saveCalibRights()) {
        AfxMessageBox(IDS_SAVE_NO_CALIBRATION_RIGHT, MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    if (MethodNeedsStore(m_pModFlags)) {
        // The calibration names its processing method by id: the method is stored first, under a name the
        // user gives when it has none yet.
        if (!saveCalibPrivilege(kSaveMethodPrivilege) && !PMModFlags::LockedAndHasPriv()) {
            AfxMessageBox(IDS_SAVE_NO_METHOD_RIGHT, MB_OK | MB_ICONEXCLAMATION);
            return 1;
        }
        if (SaveProcMethod(IsUntitledMethodName(m_pCalib->procMethName), true) == 0)
            return 1;
        wait.Restore();
        // A nonzero return from SaveProcMethod is not enough: the save goes on only once the flags
        // no longer ask for the method to be stored.
        if (MethodNeedsStore(m_pModFlags)) {
            AfxMessageBox(IDS_SAVE_METHOD_NOT_STORED, MB_OK | MB_ICONEXCLAMATION);
            return 1;
        }
    }

    CString comment;
    if (!askSaveComment(IDS_SAVE_CALIBRATION_TITLE, comment))
        return 1;
    wait.Restore();

    // Every question before the first write: the plan works on a copy of the curves.
    std::vector<CalCurve> curves = m_pCalib->curves;
    std::vector<RvData*> toStore;
    if (planCalibrationResults(curves, false, toStore) != 0)
        return 1;
    // The plan's curves have to be in place first, since both questions below read m_pCalib. The
    // old curves are put back on refusal, and writeCalibration puts them back when the write
    // fails.
    const std::vector<CalCurve> before = m_pCalib->curves;
    m_pCalib->curves = curves;
    m_pCalib->comments = comment;
    m_pCalib->procMethId = m_pProcMeth->GetId();
    m_pCalib->procMethName = m_pProcMeth->GetName();
    // Detached points keep their result id, so this still counts points the plan has just
    // detached. Here only Cancel stops the save, while the next question needs an explicit OK.
    if (HasPointsFromOtherMethods() && RvSaveCalibGLP(IDD_SAVE_CALIB_OTHER_METHODS).DoModal() == IDCANCEL) {
        m_pCalib->curves = before;
        return 1;
    }
    if (!AllPointResultsStored() && RvSaveCalibGLP(IDD_SAVE_CALIB_UNSTORED_RESULTS).DoModal() != IDOK) {
        m_pCalib->curves = before;
        return 1;
    }
    CWinApp::DoWaitCursorStatic(0);

    // Storing can give the calibration another id, and the loaded results carry this one until
    // they are relinked.
    const quint32 oldId = m_pCalib->id;
    const int rc = writeCalibration(toStore, comment, before);
    if (rc != 0) {
        UpdateAllViews(nullptr, reviewhint::kCalibration, m_pCalib);
        return rc;
    }
    relinkLoadedResults(oldId);
    settleSavedCalibration(rc);
    return 0;
}

// Writes the standards first and the calibration last, inside one transaction. The entries' flags
// change only after that has succeeded; on failure the calibration gets back the curves in before,
// and the caller a nonzero status.
int ReviewDoc::writeCalibration(const std::vector<RvData*>& toStore, CString& comment,
                                const std::vector<CalCurve>& before)
{
    m_pCalib->copyMark = 1;
    const CalibPlus* cached = m_calibCache.GetEntry(m_pCalib);
    // With results or result sets loaded, the cached stored version becomes the origin unless its
    // id is higher than the calibration's: stored id 40 with calibration id 52 gives originId 40,
    // while stored id 60 leaves originId alone.
    if (cached != nullptr && !ModelDb::IsNull(cached->m_storedId) && cached->m_storedId <= m_pCalib->id &&
        (m_eLoadedClass == kLoadedResultSets || m_eLoadedClass == kLoadedResults))
        m_pCalib->originId = cached->m_storedId;
    m_pCalib->noteText.Empty();

    std::vector<RvData*> stored;
    int rc = 0;
    {
        ModelDb::Transaction transaction;
        rc = transaction.Status();
        bool standardsFailed = false;
        if (rc == 0 && storeCalibrationResults(toStore, comment, stored) != 0) {
            rc = 1;
            standardsFailed = true;
        }
        if (rc == 0) {
            SysObjSignOff signOff;
            signOff.PutATComment(comment);
            rc = m_pCalib->StoreAudited(signOff.GetATComment());
        }
        // End takes the status so far and its return replaces it, so a failure on closing the
        // transaction is reported too.
        rc = transaction.End(rc);
        // The standards' stores told the user of their own failures.
        if (rc != 0 && !standardsFailed)
            AfxMessageBoxFormat(IDS_CALIBRATION_NOT_STORED, MB_OK | MB_ICONEXCLAMATION, 0,
                                CString(ModelStatusText(rc)));
    }
    if (rc != 0) {
        m_pCalib->curves = before;
        return rc;
    }
    for (RvData* entry : stored) {
        entry->m_nIntegrated = entry->m_nManualInt = entry->m_nQuantitated = 0;
        entry->m_bUnsaved = 0;
        entry->m_bStoredResult = 1;
        StampEntryResults(entry, false, false, false, false);
    }
    return 0;
}

// OnSaveCalibrationAs also comes here after a failed write: a nonzero rc leaves m_bCalibModified
// as it was. The cached copy is given the same flag, so the two agree on whether there is
// something to save.
void ReviewDoc::settleSavedCalibration(int rc)
{
    if (rc == 0)
        m_bCalibModified = 0;
    if (CalibPlus* cached = m_calibCache.GetEntry(m_pCalib))
        cached->m_bModified = m_bCalibModified != 0;
    dropCurrentCurve();
    UpdateAllViews(nullptr, reviewhint::kCalibration, m_pCalib);
}

void ReviewDoc::relinkLoadedResults(quint32 oldCalibId)
{
    for (RvDatas* list : {&m_entries, &m_entriesAside}) {
        for (int i = 0; i < list->GetSize(); ++i) {
            Result* result = (*list)[i]->m_pResult;
            // Both ids must match, so a result of another method that names the old calibration is
            // left alone. Entries kept aside are included, so that they come back linked to the
            // new version.
            if (result != nullptr && result->calibId == oldCalibId &&
                result->procMethId == m_pCalib->procMethId)
                LinkResultToCalibration(result, m_pCalib, m_pProcMeth);
        }
    }
}

bool ReviewDoc::HasPointsFromOtherMethods()
{
    if (m_pCalib == nullptr || m_pProcMeth == nullptr)
        return false;
    // A point counts when its result is stored, but not under the current method's id. Null and
    // unstored results do not count here; AllPointResultsStored looks at the unstored ones.
    for (const CalCurve& curve : m_pCalib->curves)
        for (const CalPoint& point : curve.points)
            if (!ModelDb::IsNull(point.resultId) && Result::FoundInDatabase(point.resultId) &&
                !Result::FoundInDatabase(point.resultId, m_pProcMeth->GetId()))
                return true;
    return false;
}

// An orphan point that the plan detached with the user's consent still has its result id, so it
// makes this false and brings up the second question of SaveCalibration.
bool ReviewDoc::AllPointResultsStored()
{
    if (m_pCalib == nullptr)
        return true;
    for (const CalCurve& curve : m_pCalib->curves) {
        for (const CalPoint& point : curve.points) {
            // A loaded standard's result is written with the calibration, before it.
            if (ModelDb::IsNull(point.resultId) || Result::FoundInDatabase(point.resultId) ||
                m_entries.FindByResultId(point.resultId) || m_entriesAside.FindByResultId(point.resultId))
                continue;
            return false;
        }
    }
    return true;
}
