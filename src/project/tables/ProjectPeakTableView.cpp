/*
 * Lets the selected peaks be viewed as their results or methods, and settles what the popup offers
 * for peaks. Each View As handler gives ViewAsById a lookup from one peak id to one related id,
 * then passes the outcome to ShowViewAsFound with a key column, a table number and a message for
 * finding none. Deletion hints are settled here and other hints go to the base.
 */
#include "ProjectPeakTableView.h"

#include "LockSelection.h"

#include <model/data/Result.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/handoff_ids.h>
#include <resources/objtables_ids.h>
#include <resources/resulttables_ids.h>

IMPLEMENT_DYNCREATE(ProjectPeakTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectPeakTableView, ProjectBaseTableView)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectPeakTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_INSTRUMENT_METHODS, &ProjectPeakTableView::OnViewAsInstrumentMethods)
ON_COMMAND(ID_VIEW_AS_PROCESSING_METHODS, &ProjectPeakTableView::OnViewAsProcessingMethods)
END_MESSAGE_MAP()

namespace {

// The table number handed to the base, also used by the other tables to open the peaks.
constexpr int kPeakTable = 20;

} // namespace

// The copy kind is 0, which is not among the kinds the clipboard data source renders, so this
// table has no archives to offer.
ProjectPeakTableView::ProjectPeakTableView() : ProjectBaseTableView(kPeakTable, 0) {}

// Replaces the state the popup skeleton proposes. The skeleton proposes Hidden for Compare, and in
// the edition for Lock and Unlock too; returning the table's own state brings those items back.
int ProjectPeakTableView::PopupItemState(UINT command, int state)
{
    // Peaks are compared as the results they belong to; nothing here depends on the edition.
    switch (command) {
    case ID_PROJECT_COMPARE:
        return CompareCommandState();
    case ID_PROJECT_LOCK:
        return LockState();
    case ID_PROJECT_UNLOCK:
        return UnlockState();
    default:
        return state;
    }
}

std::vector<UINT> ProjectPeakTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_RESULTS, ID_VIEW_AS_INSTRUMENT_METHODS, ID_VIEW_AS_PROCESSING_METHODS};
}

void ProjectPeakTableView::OnViewAsResults()
{
    // The id starts as the null ident, so AddViewAsId never receives an uninitialised value when
    // the lookup stores nothing.
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        quint32 result = GetNULL_IDENT();
        Result::GetPeakOfResultEx(id, result);
        AddViewAsId(result, out);
    });
    ShowViewAsFound(*this, found, "RESULT.ID", 5, IDS_VIEWAS_NO_RESULTS);
}

void ProjectPeakTableView::OnViewAsInstrumentMethods()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        quint32 method = GetNULL_IDENT();
        Result::GetResultOfInstMeth(id, method);
        AddViewAsId(method, out);
    });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_INSTRUMENT_METHODS);
}

void ProjectPeakTableView::OnViewAsProcessingMethods()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        quint32 method = GetNULL_IDENT();
        Result::GetResultOfProcMeth(id, method);
        AddViewAsId(method, out);
    });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_PROCESSING_METHODS);
}

void ProjectPeakTableView::DoubleClick(int row, int)
{
    // The column clicked plays no part.
    if (TakeCtrlDoubleClick(row))
        OnViewAsResults();
    else
        DoubleClickAction();
}

void ProjectPeakTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // A document that is missing or of another class yields type 0, which matches none of the
    // listed types. With type 12 the table requeries; with type 3 it stays as it is.
    if (lHint == projecthint::kObjectsDeleted.code) {
        const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
        const int deleted = document != nullptr ? document->deletedType : 0;
        if (deleted == 2 || deleted == 5 || deleted == 11 || deleted == 12 || deleted == 13)
            RequeryWhenShown();
        // The deletion hint ends here whether or not the type matched, so the base never sees it
        // from this table.
        return;
    }
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}
