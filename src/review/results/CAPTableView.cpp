/*
 * Shows one row per level of the current LC curve, computed afresh from the curve at each reload.
 * The averages live in a member vector and the table holds bare pointers into it, so the table is
 * emptied before the vector changes and filled again after it is complete. Hints from the document
 * start a reload or clear the selection, and a row chosen here tells the other views that no
 * single point is selected.
 */
#include "CAPTableView.h"

#include "CalibCurveFigures.h"
#include "CalibTableTabWnd.h"
#include "CalibWindowState.h"
#include "ReviewTableDefs.h"

#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>

IMPLEMENT_DYNCREATE(CAPTableView, TableView)

CAPTableView::CAPTableView() = default;
CAPTableView::~CAPTableView() = default;

ReviewDoc* CAPTableView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

void CAPTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS | TableInteractor::TBS_GRID |
                      TableInteractor::TBS_ROWSELECT);
    reload();
}

void CAPTableView::reload()
{
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    const bool gpc = calibwindow::IsGpc(*doc);
    if (auto* tabs = dynamic_cast<CalibTableTabWnd*>(GetParent()))
        tabs->ShowAveragePointsTab(!gpc);
    // ClearSelected may call back into the selection handler; the flag keeps such a call from
    // reaching the other views.
    m_bSelecting = true;
    Table().ClearSelected(false, TableInteractor::kProgramReason);
    Table().RemoveAllRows();
    m_bSelecting = false;
    reviewtables::Bind(Table(), *doc, "ReviewCalLcAvgPtTableDefs");
    m_levels.clear();
    // For a GPC calibration the curve is taken as null, so the table stays bound but without rows.
    if (const CalCurve* curve = gpc ? nullptr : calibwindow::CurrentCurve(*doc))
        m_levels = calibwindow::LevelAverages(*curve);
    // Addresses are taken only once m_levels has its final size, because growing the vector later
    // would leave the table with dangling records.
    std::vector<void*> records;
    for (CalAvg& level : m_levels)
        records.push_back(&level);
    Table().SetRows(std::move(records));
    Invalidate();
}

void CAPTableView::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    ReviewDoc* doc = document();
    if (doc == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (auto* curve = reviewhint::kCurve.Read(lHint, pHint)) {
        if (curve->value == doc->m_pCurve)
            reload();
    } else if (lHint == reviewhint::kCurve || lHint == reviewhint::kCalibration) {
        reload();
    } else if (lHint == reviewhint::kCalPointSelected) {
        // A level is no single point: a point chosen elsewhere leaves no level selected here.
        m_bSelecting = true;
        Table().ClearSelected(true, TableInteractor::kProgramReason);
        m_bSelecting = false;
    }
}

void CAPTableView::RowSelected(int)
{
    ReviewDoc* doc = document();
    // Changes of selection made by the program stop here, so a hint from another view is not
    // answered with a new one.
    if (m_bSelecting || doc == nullptr)
        return;
    doc->UpdateAllViews(this, reviewhint::kCalPointSelected, static_cast<const CalPoint*>(nullptr));
}
