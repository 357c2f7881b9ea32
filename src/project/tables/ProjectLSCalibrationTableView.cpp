/*
 * Shows light-scattering calibrations as a project table, with their related results, instrument
 * methods and audit records, and deletes them. The project's option is checked before the base
 * sets the table up, because it decides whether there is a key field or an empty filter. The
 * command and the Delete key both lead to DeleteSelectedObjects without a question of their own,
 * and its ask argument is handed down to the removal. Each row is itself a calibration, so a
 * deletion has no sibling rows to clear, and the audit key is built straight from the row's id.
 */
#include "ProjectLSCalibrationTableView.h"

#include "CurveTableRules.h"
#include "LockSelection.h"
#include "OwnTabState.h"
#include "RowRemoval.h"
#include "TableRights.h"

#include <base/data/AuditorBase.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/LSCalibration.h>
#include <model/data/Result.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/Resources.h>
#include <resources/curves_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

IMPLEMENT_DYNCREATE(ProjectLSCalibrationTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectLSCalibrationTableView, ProjectBaseTableView)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectLSCalibrationTableView::OnDeleteCalibrations)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectLSCalibrationTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_INSTRUMENT_METHODS, &ProjectLSCalibrationTableView::OnViewAsInstrumentMethods)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectLSCalibrationTableView::OnViewAsAuditTrail)
ON_UPDATE_COMMAND_UI(ID_VIEW_CURVES, &ProjectLSCalibrationTableView::OnUpdateCurvesTab)
END_MESSAGE_MAP()

namespace {

constexpr int kLSCalibrationTable = 33;
constexpr int kLSCalibrationKey = 25097;
constexpr int kLSCalibrationOption = 11;
// The right to remove calibrations.
constexpr int kLSCalibrationRemoveRight = 68;

} // namespace

ProjectLSCalibrationTableView::ProjectLSCalibrationTableView() : ProjectBaseTableView(kLSCalibrationTable, 0)
{
}

// The key or the emptied filter has to be in place before the base's set-up runs. Unlike the table
// of LC curves, this one does not set m_initialised here; SetInitialised does that.
void ProjectLSCalibrationTableView::OnInitialUpdate()
{
    // A project without light scattering makes no such calibrations: no key and no filter to list them by.
    if (CurrentProjectHasOption(kLSCalibrationOption))
        setKeyField(kLSCalibrationKey);
    else
        GetViewFilter() = ViewFilter();
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
}

// Messages that arrive before SetInitialised was called are dropped, so the base does not see the
// table shown or hidden until then.
void ProjectLSCalibrationTableView::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (m_initialised)
        ProjectBaseTableView::OnShowWindow(bShow, nStatus);
}

// The answer is the same whichever row is given, since only the table and the right are looked at.
int ProjectLSCalibrationTableView::HasRemovePrivilege(const void*)
{
    return HasRemovalRight(*this, kLSCalibrationRemoveRight);
}

int ProjectLSCalibrationTableView::PopupSelectionAction(int action)
{
    return CurvePopupSelectionAction(action);
}

std::vector<UINT> ProjectLSCalibrationTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_RESULTS, ID_VIEW_AS_INSTRUMENT_METHODS, ID_VIEW_AS_AUDIT_TRAIL};
}

int ProjectLSCalibrationTableView::DeleteState()
{
    return RemovalCommandState(commandInputs(), kLSCalibrationRemoveRight);
}

void ProjectLSCalibrationTableView::OnDeleteCalibrations()
{
    // The callback agrees at once, leaving any question to the steps that follow.
    deleteSelectionConfirmed([] { return true; });
}

int ProjectLSCalibrationTableView::HandleKeyDown(UINT key, UINT, UINT)
{
    return deleteKeyConfirmed(key, DeleteState(), [] { return true; });
}

// Removes one calibration. The code of the removal is kept beside the answer of RemoveRowObject: 0
// with a row not deleted means the removal itself reported no failure, and the answer goes back
// without a message from here.
int ProjectLSCalibrationTableView::DeleteSelectedObjects(const void* row, int ask)
{
    const int calibrationId = GetRowObjectId(row);
    int removal = 0;
    const int answer =
        RemoveRowObject(*this, row, kLSCalibrationTable, kLSCalibrationRemoveRight, [&](IDENT id) {
            removal = LSCalibration::Remove(id, true, ask);
            return removal;
        });
    if (answer == kDeleted) {
        // With no selected row left there is nothing more to delete, so the loop over the
        // selection is told to stop.
        if (Table().GetSelectedRows().empty())
            m_stopDelete = true;
        RequeryWhenShown();
        return kDeleted;
    }
    if (removal == 0)
        return answer;
    // A calibration reported as not stored is refused by its id; other codes are shown as numbers
    // in the general failure message.
    if (removal == LSCalibration::kNotStored)
        reportRowRefused(
            Resources::string(IDS_DELETE_LS_CALIBRATION_CAPTION),
            Resources::format(IDS_DELETE_LS_CALIBRATION_REFUSED, CString(QString::number(calibrationId))));
    else
        AfxMessageBox(Resources::format(IDS_DELETE_CALIBRATION_FAILED, removal), MB_OK | MB_ICONWARNING);
    return kNotDeleted;
}

void ProjectLSCalibrationTableView::OnViewAsResults()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { LSCalibration::GetLSCalibOfResults(id, out); });
    ShowViewAsFound(*this, found, "RESULT.ID", 5, IDS_VIEWAS_NO_RESULTS);
}

void ProjectLSCalibrationTableView::OnViewAsInstrumentMethods()
{
    // A calibration is linked to instrument methods only through its results, so these are fetched
    // first. The method id starts as null for each result, which keeps a result without one from
    // passing on an earlier id.
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        Ids results;
        LSCalibration::GetLSCalibOfResults(id, results);
        for (IDENT result : results) {
            quint32 method = GetNULL_IDENT();
            Result::GetResultOfInstMeth(result, method);
            AddViewAsId(method, out);
        }
    });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_INSTRUMENT_METHODS);
}

void ProjectLSCalibrationTableView::OnViewAsAuditTrail()
{
    // The row's id is already the calibration's, so the key needs no lookup and each id handed in
    // gives one entry.
    const bool found = ViewAsByStaticMap([](IDENT id, std::vector<CString>& out) {
        out.push_back("=" + AuditorBase::MakeCalibrationRecordKey(id));
    });
    ShowViewAsFound(*this, found, "AUDITTRAIL.KEY", 22, IDS_VIEWAS_NO_AUDIT_RECORDS);
}

// TakeCtrlDoubleClick decides the case: if it takes the click the results are shown, otherwise the
// action shared by the curve tables runs.
void ProjectLSCalibrationTableView::DoubleClick(int row, int)
{
    if (TakeCtrlDoubleClick(row))
        OnViewAsResults();
    else
        CurveDoubleClickAction(*this);
}

void ProjectLSCalibrationTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // Deletions are handled here alone and return before the base; other hints pass through
    // unchanged.
    if (lHint == projecthint::kObjectsDeleted.code) {
        if (CurvesChangeAfterDeletion(dynamic_cast<const ProjectDoc*>(GetDocument())))
            RequeryWhenShown();
        return;
    }
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}

void ProjectLSCalibrationTableView::OnUpdateCurvesTab(CCmdUI* pCmdUI)
{
    UpdateOwnTab(*pCmdUI, GetDocument(), true);
}
