/*
 * Builds result rows for the light-scattering result of the main entry and its direct sub-results,
 * then hands the base table pointers into m_rows.
 */
#include "LsResultTableView.h"

#include <model/data/Result.h>
#include <review/FullResult.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

IMPLEMENT_DYNCREATE(LsResultTableView, SubResultTableView)

LsResultTableView::LsResultTableView() : SubResultTableView("ReviewResultGpcvResultTableDefs") {}
LsResultTableView::~LsResultTableView() = default;

std::vector<void*> LsResultTableView::CollectRows(RvData* main)
{
    // Those pointers hold only until m_rows changes, so they are taken last, at the return.
    m_rows.clear();
    Result* ls = main != nullptr && main->m_pResult != nullptr ? main->m_pResult->GetLsResult() : nullptr;
    if (ls != nullptr && GetDocument() != nullptr) {
        AppendResultRow(*GetDocument(), ls, m_rows);
        for (Result* sub : ls->subResults)
            AppendResultRow(*GetDocument(), sub, m_rows);
    }
    return RecordsOf(m_rows);
}
