/*
 * Rebuilds the sub-result rows on each collection and hands out pointers to them. The view owns
 * the rows, so clearing them invalidates the records returned before.
 */
#include "SubResultTableView.h"

#include <model/data/Result.h>
#include <review/FullResult.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

IMPLEMENT_DYNCREATE(SubResultTableView, ResultCompanionTableView)

SubResultTableView::SubResultTableView() : SubResultTableView("ReviewFullSubResultTableDefs") {}
SubResultTableView::SubResultTableView(const char* tableName) : ResultCompanionTableView(tableName) {}
SubResultTableView::~SubResultTableView() = default;

std::vector<void*> SubResultTableView::CollectRows(RvData* main)
{
    m_rows.clear();
    if (main != nullptr && main->m_pResult != nullptr && GetDocument() != nullptr)
        for (Result* sub : main->m_pResult->subResults)
            AppendResultRow(*GetDocument(), sub, m_rows);
    return RecordsOf(m_rows);
}
