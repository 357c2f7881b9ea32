/*
 * Fills a table with records that a derived view collects from the current entry's main entry, and
 * fills it again when a hint says the entry or its results changed. OnInitialUpdate sets the
 * styles and binds the layout before the first Refill. Without a document or current entry
 * MainEntry gives null, which Refill passes on, so CollectRows has to accept null.
 */
#include "ResultCompanionTableView.h"

#include "ReviewTableDefs.h"

#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>

IMPLEMENT_DYNAMIC(ResultCompanionTableView, TableView)

ResultCompanionTableView::ResultCompanionTableView(const char* tableName) : m_tableName(tableName) {}
ResultCompanionTableView::~ResultCompanionTableView() = default;

ReviewDoc* ResultCompanionTableView::GetDocument() const
{
    return dynamic_cast<ReviewDoc*>(m_pDocument);
}

RvData* ResultCompanionTableView::MainEntry() const
{
    ReviewDoc* doc = GetDocument();
    return doc != nullptr && doc->m_pCurrentEntry != nullptr
               ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries)
               : nullptr;
}

void ResultCompanionTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                      TableInteractor::TBS_GRID | TableInteractor::TBS_ROWSELECT);
    if (ReviewDoc* doc = GetDocument())
        reviewtables::Bind(Table(), *doc, m_tableName);
    Refill();
}

bool ResultCompanionTableView::CellHasData(int fieldId, int row)
{
    return reviewtables::JoinedCellHasData(Table(), fieldId, row);
}

void ResultCompanionTableView::Refill()
{
    // The table works on pointers to records the view keeps, so the selection and the old rows go
    // before CollectRows may replace those records.
    Table().ClearSelected(false, TableInteractor::kProgramReason);
    Table().RemoveAllRows();
    Table().SetRows(CollectRows(MainEntry()));
    Invalidate();
}

void ResultCompanionTableView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    if (lHint == reviewhint::kEntryChanged || lHint == reviewhint::kCurrentEntry) {
        Refill();
    } else if (lHint == reviewhint::kNoResult && EmptiesWithoutResult()) {
        Table().ClearSelected(false, TableInteractor::kProgramReason);
        Table().RemoveAllRows();
    }
}
