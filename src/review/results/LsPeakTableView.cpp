/*
 * Fills the table from the main entry's light-scattering result, copying peaks through the base's
 * row store one level of sub-results deep.
 */
#include "LsPeakTableView.h"

#include <model/data/Result.h>
#include <review/RvData.h>

IMPLEMENT_DYNCREATE(LsPeakTableView, SubPeakTableView)

LsPeakTableView::LsPeakTableView() : SubPeakTableView("ReviewResultGpcvPeakTableDefs") {}
LsPeakTableView::~LsPeakTableView() = default;

std::vector<void*> LsPeakTableView::CollectRows(RvData* main)
{
    // Cleared first, so an entry without such a result yields no rows.
    m_rows.Clear();
    const Result* ls =
        main != nullptr && main->m_pResult != nullptr ? main->m_pResult->GetLsResult() : nullptr;
    if (ls != nullptr) {
        m_rows.Append(ls->peaks, m_rowsTable);
        for (const Result* sub : ls->subResults)
            m_rows.Append(sub->peaks, m_rowsTable);
    }
    return m_rows.Records();
}
