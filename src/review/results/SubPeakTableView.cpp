/*
 * Gathers the peaks of all sub-results into one row list, rebuilt from scratch on each collection;
 * without a result the list is empty.
 */
#include "SubPeakTableView.h"

#include <model/data/Result.h>
#include <review/RvData.h>

IMPLEMENT_DYNCREATE(SubPeakTableView, ResultCompanionTableView)

SubPeakTableView::SubPeakTableView() : SubPeakTableView("ReviewPeakLcSubTableDefs") {}
// The name is kept as a bare pointer, so it must outlive the view, as a string literal does.
SubPeakTableView::SubPeakTableView(const char* tableName)
    : ResultCompanionTableView(tableName), m_rowsTable(tableName)
{
}
SubPeakTableView::~SubPeakTableView() = default;

std::vector<void*> SubPeakTableView::CollectRows(RvData* main)
{
    m_rows.Clear();
    if (main != nullptr && main->m_pResult != nullptr)
        for (const Result* sub : main->m_pResult->subResults)
            m_rows.Append(sub->peaks, m_rowsTable);
    return m_rows.Records();
}
