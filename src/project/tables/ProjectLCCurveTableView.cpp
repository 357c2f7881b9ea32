/*
 * Shows calibration curves as a project table, finds the objects related to the selected curves
 * and deletes curves together with their calibration. The delete command and the Delete key both
 * hand on the question in ConfirmCurveDeletion, and DeleteSelectedObjects then handles one row.
 * Removing one calibration can take several rows away, so m_stopDelete ends the deletion once no
 * selected row is left, as it does after a No. The view-as commands go from a curve to its results
 * and on to methods or validation objects, except the audit trail, which goes through the
 * calibration.
 */
#include "ProjectLCCurveTableView.h"

#include "CurveTableRules.h"
#include "LockSelection.h"
#include "OwnTabState.h"
#include "RelatedViewAs.h"
#include "RowRemoval.h"

#include <base/data/AuditorBase.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/CalCurveDb.h>
#include <model/data/Calib.h>
#include <model/data/Result.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/Resources.h>
#include <resources/curves_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

IMPLEMENT_DYNCREATE(ProjectLCCurveTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectLCCurveTableView, ProjectBaseTableView)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectLCCurveTableView::OnDeleteCurves)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectLCCurveTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_INSTRUMENT_METHODS, &ProjectLCCurveTableView::OnViewAsInstrumentMethods)
ON_COMMAND(ID_VIEW_AS_PROCESSING_METHODS, &ProjectLCCurveTableView::OnViewAsProcessingMethods)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectLCCurveTableView::OnViewAsAuditTrail)
ON_COMMAND(ID_VIEW_AS_VALIDATION_RESULTS, &ProjectLCCurveTableView::OnViewAsValidationResults)
ON_COMMAND(ID_VIEW_AS_VALIDATION_STUDIES, &ProjectLCCurveTableView::OnViewAsValidationStudies)
ON_COMMAND(ID_VIEW_AS_VALIDATION_METHODS, &ProjectLCCurveTableView::OnViewAsValidationMethods)
ON_UPDATE_COMMAND_UI(ID_VIEW_CURVES, &ProjectLCCurveTableView::OnUpdateCurvesTab)
END_MESSAGE_MAP()

namespace {

constexpr int kLCCurveTable = 7;
// The right to remove calibrations.
constexpr int kCalibrationRemoveRight = 68;

// Gives the lookup the shape the validation helpers expect, so that they can start from curves.
void curveResults(IDENT curveId, Ids& out)
{
    Result::GetCurveOfResults(curveId, out);
}

// Each listed result that uses the curve, mapped on to one method of it.
void curveResultMethods(IDENT curveId, Ids& out, void (*method)(quint32, quint32&))
{
    Ids results;
    Result::GetCurveOfResults(curveId, results);
    for (IDENT result : results) {
        // Reset for each result, so that one without a method cannot repeat the method of the
        // result before it.
        quint32 found = GetNULL_IDENT();
        method(result, found);
        AddViewAsId(found, out);
    }
}

} // namespace

ProjectLCCurveTableView::ProjectLCCurveTableView() : ProjectBaseTableView(kLCCurveTable, 0) {}

void ProjectLCCurveTableView::OnInitialUpdate()
{
    // Set before the base's set-up, so that show-window messages sent during it already reach the
    // base.
    m_initialised = true;
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
}

// Until the table is initialised the message is dropped here, without reaching the base.
void ProjectLCCurveTableView::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (m_initialised)
        ProjectBaseTableView::OnShowWindow(bShow, nStatus);
}

// The row plays no part: the right is checked for the table as a whole.
int ProjectLCCurveTableView::HasRemovePrivilege(const void*)
{
    return HasRemovalRight(*this, kCalibrationRemoveRight);
}

int ProjectLCCurveTableView::PopupSelectionAction(int action)
{
    return CurvePopupSelectionAction(action);
}

std::vector<UINT> ProjectLCCurveTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_RESULTS,           ID_VIEW_AS_INSTRUMENT_METHODS, ID_VIEW_AS_PROCESSING_METHODS,
            ID_VIEW_AS_AUDIT_TRAIL,       ID_VIEW_AS_VALIDATION_RESULTS, ID_VIEW_AS_VALIDATION_STUDIES,
            ID_VIEW_AS_VALIDATION_METHODS};
}

// HandleKeyDown passes this same state on, so the key and the command follow one rule.
int ProjectLCCurveTableView::DeleteState()
{
    return RemovalCommandState(commandInputs(), kCalibrationRemoveRight);
}

bool ProjectLCCurveTableView::ConfirmCurveDeletion()
{
    const bool yes =
        MessageBox(Resources::string(IDS_DELETE_CURVES_QUESTION),
                   Resources::string(IDS_DELETE_CURVES_CAPTION), MB_YESNO | MB_ICONWARNING) == IDYES;
    // The flag stops the deletion itself; the false returned only answers the question.
    if (!yes)
        m_stopDelete = true;
    return yes;
}

void ProjectLCCurveTableView::OnDeleteCurves()
{
    AuditorBase::Create(0);
    deleteSelectionConfirmed([this] { return ConfirmCurveDeletion(); });
}

int ProjectLCCurveTableView::HandleKeyDown(UINT key, UINT, UINT)
{
    return deleteKeyConfirmed(key, DeleteState(), [this] { return ConfirmCurveDeletion(); });
}

// Removes the calibration behind one row. The answer comes from RemoveRowObject, while removal
// keeps the code of the calibration's own removal, so that the right message can be chosen
// afterwards. It stays 0 if the removal was never reached.
int ProjectLCCurveTableView::DeleteSelectedObjects(const void* row, int ask)
{
    const int curveId = GetRowObjectId(row);
    Ids related;
    bool relatedUnknown = false;
    int removal = 0;
    const int answer = RemoveRowObject(*this, row, kLCCurveTable, kCalibrationRemoveRight, [&](IDENT id) {
        // The sibling curves are read before the removal, while the calibration still links them.
        // If the lookup fails, -1 keeps the calibration from being removed, since its other rows
        // could not be found.
        relatedUnknown = CalCurveDb::GetCurveOfCurves(id, related) != 0;
        if (relatedUnknown)
            return -1;
        removal = Calib::RemoveWithCalCurveID(id, true, ask);
        return removal;
    });
    if (answer == kDeleted) {
        // The rows go at once, so that a deletion still under way does not come to a curve that
        // went with this calibration.
        dropRelatedRows(related);
        RequeryWhenShown();
        return kDeleted;
    }
    // Refused before the removal, or a curve whose calibration could not be looked up: said already, or
    // passed over without a word.
    if (relatedUnknown || removal == 0)
        return answer;
    // A calibration in use is reported with the curve's id; another failure shows its code, so a
    // removal of 12 puts 12 in the message.
    if (removal == Calib::kInUse)
        reportRowRefused(Resources::string(IDS_DELETE_CURVES_CAPTION),
                         Resources::format(IDS_DELETE_CURVE_IN_USE, CString(QString::number(curveId))));
    else
        AfxMessageBox(Resources::format(IDS_DELETE_CALIBRATION_FAILED, removal), MB_OK | MB_ICONWARNING);
    return kNotDeleted;
}

void ProjectLCCurveTableView::dropRelatedRows(const Ids& related)
{
    // The row number advances only when a row stays, as a removal moves the next one up. With ids
    // 4, 5, 6 and related curves 4 and 5, row 0 is removed twice, then 6 is kept and the loop
    // ends.
    for (int row = 0; row < Table().NumRows();) {
        const void* record = Table().GetRow(row);
        const int id = GetRowObjectId(record);
        // An id of -1 marks a row without an object and is ruled out before the conversion to
        // IDENT, where it would turn into a large id.
        if (id != -1 && std::find(related.begin(), related.end(), IDENT(id)) != related.end()) {
            // Deselected first, so that the selection keeps no row that is about to go.
            Table().SelectRow(nullptr, row, false);
            RemoveDeletedRow(record);
        } else {
            ++row;
        }
    }
    if (Table().GetSelectedRows().empty())
        m_stopDelete = true;
}

void ProjectLCCurveTableView::OnViewAsResults()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { Result::GetCurveOfResults(id, out); });
    ShowViewAsFound(*this, found, "RESULT.ID", 5, IDS_VIEWAS_NO_RESULTS);
}

void ProjectLCCurveTableView::OnViewAsInstrumentMethods()
{
    const bool found =
        ViewAsById([](IDENT id, Ids& out) { curveResultMethods(id, out, &Result::GetResultOfInstMeth); });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_INSTRUMENT_METHODS);
}

void ProjectLCCurveTableView::OnViewAsProcessingMethods()
{
    const bool found =
        ViewAsById([](IDENT id, Ids& out) { curveResultMethods(id, out, &Result::GetResultOfProcMeth); });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_PROCESSING_METHODS);
}

void ProjectLCCurveTableView::OnViewAsAuditTrail()
{
    // Audit records are keyed by calibration, not by curve, so the curve is first mapped to its
    // calibration. A curve whose lookup fails or gives the null id adds nothing.
    const bool found = ViewAsByStaticMap([](IDENT id, std::vector<CString>& out) {
        quint32 calibration = GetNULL_IDENT();
        if (CalCurveDb::GetCurveOfCalib(id, calibration) == 0 && calibration != GetNULL_IDENT())
            out.push_back("=" + AuditorBase::MakeCalibrationRecordKey(calibration));
    });
    ShowViewAsFound(*this, found, "AUDITTRAIL.KEY", 22, IDS_VIEWAS_NO_AUDIT_RECORDS);
}

void ProjectLCCurveTableView::OnViewAsValidationResults()
{
    ViewAsValidationResults(*this, curveResults);
}

void ProjectLCCurveTableView::OnViewAsValidationStudies()
{
    // Studies are reached through result sets. Results of one set would give it repeatedly, so it
    // is added once: results 11 and 12, both in set 3, add a single 3.
    ViewAsResultSetStudies(*this, [](IDENT id, Ids& out) {
        Ids results;
        curveResults(id, results);
        for (IDENT result : results)
            if (const quint32 set = Result::GetResultSetId(result); out.Find(set) < 0)
                AddViewAsId(set, out);
    });
}

void ProjectLCCurveTableView::OnViewAsValidationMethods()
{
    ViewAsValidationMethods(*this, curveResults);
}

void ProjectLCCurveTableView::OnUpdateCurvesTab(CCmdUI* pCmdUI)
{
    UpdateOwnTab(*pCmdUI, GetDocument(), true);
}

void ProjectLCCurveTableView::DoubleClick(int row, int)
{
    if (TakeCtrlDoubleClick(row))
        OnViewAsResults();
    else
        CurveDoubleClickAction(*this);
}

void ProjectLCCurveTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // The deletion hint is settled here and does not reach the base; the table is queried again
    // only if the deletion can have changed the curves.
    if (lHint == projecthint::kObjectsDeleted.code) {
        if (CurvesChangeAfterDeletion(dynamic_cast<const ProjectDoc*>(GetDocument())))
            RequeryWhenShown();
        return;
    }
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}
