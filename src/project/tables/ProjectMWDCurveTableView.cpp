/*
 * Shows the curves made by GPC projects as a table that can be viewed as results and methods but
 * not deleted from. Whether the project has either GPC option is settled before the base's set-up,
 * since it decides between a key field and an empty filter. Each curve leads to at most one
 * result, one instrument method and one processing method, so the view-as commands share
 * addMWDLink and differ in the PeakGPC lookup they pass to it.
 */
#include "ProjectMWDCurveTableView.h"

#include "CurveTableRules.h"
#include "LockSelection.h"
#include "OwnTabState.h"
#include "TableRights.h"

#include <framework/ui/windows/CCmdUI.h>
#include <model/data/PeakGPC.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

IMPLEMENT_DYNCREATE(ProjectMWDCurveTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectMWDCurveTableView, ProjectBaseTableView)
ON_UPDATE_COMMAND_UI(ID_PROJECT_DELETE, &ProjectMWDCurveTableView::OnUpdateDelete)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectMWDCurveTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_INSTRUMENT_METHODS, &ProjectMWDCurveTableView::OnViewAsInstrumentMethods)
ON_COMMAND(ID_VIEW_AS_PROCESSING_METHODS, &ProjectMWDCurveTableView::OnViewAsProcessingMethods)
ON_UPDATE_COMMAND_UI(ID_VIEW_CURVES, &ProjectMWDCurveTableView::OnUpdateCurvesTab)
END_MESSAGE_MAP()

namespace {

constexpr int kMWDCurveTable = 9;
constexpr int kMWDCurveKey = 30797;
// The project options of GPC and GPC with viscometry, which make these curves.
constexpr int kMWDGpcOption = 3;
constexpr int kMWDGpcvOption = 4;

// One curve's single link, added unless the curve names none.
void addMWDLink(IDENT curveId, Ids& out, void (*link)(quint32, quint32&))
{
    // Starts as null, so that a lookup that finds nothing leaves an id that is not added.
    quint32 found = GetNULL_IDENT();
    link(curveId, found);
    AddViewAsId(found, out);
}

} // namespace

ProjectMWDCurveTableView::ProjectMWDCurveTableView() : ProjectBaseTableView(kMWDCurveTable, 0) {}

int ProjectMWDCurveTableView::PopupSelectionAction(int action)
{
    return CurvePopupSelectionAction(action);
}

std::vector<UINT> ProjectMWDCurveTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_RESULTS, ID_VIEW_AS_INSTRUMENT_METHODS, ID_VIEW_AS_PROCESSING_METHODS};
}

// Either option is enough to set the key. Both branches come before the base's set-up, which then
// works with the key or with the emptied filter.
void ProjectMWDCurveTableView::OnInitialUpdate()
{
    // A project without GPC makes no such curves: the table has no key and no filter to list them by.
    if (CurrentProjectHasOption(kMWDGpcOption) || CurrentProjectHasOption(kMWDGpcvOption))
        setKeyField(kMWDCurveKey);
    else
        GetViewFilter() = ViewFilter();
    ProjectBaseTableView::OnInitialUpdate();
}

// Dropped while m_initialised is false, so the base is not shown a table that is not ready.
void ProjectMWDCurveTableView::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (m_initialised)
        ProjectBaseTableView::OnShowWindow(bShow, nStatus);
}

// The delete command stays disabled whatever is selected.
void ProjectMWDCurveTableView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void ProjectMWDCurveTableView::OnViewAsResults()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { addMWDLink(id, out, &PeakGPC::GetResultId); });
    ShowViewAsFound(*this, found, "RESULT.ID", 5, IDS_VIEWAS_NO_RESULTS);
}

void ProjectMWDCurveTableView::OnViewAsInstrumentMethods()
{
    // The method is read straight from the curve's peak, without the step through results that the
    // LC curves need.
    const bool found =
        ViewAsById([](IDENT id, Ids& out) { addMWDLink(id, out, &PeakGPC::GetPeakOfInstMeth); });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_INSTRUMENT_METHODS);
}

void ProjectMWDCurveTableView::OnViewAsProcessingMethods()
{
    const bool found =
        ViewAsById([](IDENT id, Ids& out) { addMWDLink(id, out, &PeakGPC::GetPeakOfProcMeth); });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_PROCESSING_METHODS);
}

// A Ctrl+double-click that TakeCtrlDoubleClick accepts opens the results; otherwise the action
// common to the curve tables runs.
void ProjectMWDCurveTableView::DoubleClick(int row, int)
{
    if (TakeCtrlDoubleClick(row))
        OnViewAsResults();
    else
        CurveDoubleClickAction(*this);
}

void ProjectMWDCurveTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // After a deletion elsewhere the rows may be out of date, so the table is queried again if its
    // curves can have changed. The hint ends here and the base does not get it.
    if (lHint == projecthint::kObjectsDeleted.code) {
        if (CurvesChangeAfterDeletion(dynamic_cast<const ProjectDoc*>(GetDocument())))
            RequeryWhenShown();
        return;
    }
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}

void ProjectMWDCurveTableView::OnUpdateCurvesTab(CCmdUI* pCmdUI)
{
    UpdateOwnTab(*pCmdUI, GetDocument(), true);
}
