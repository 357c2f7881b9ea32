#include "ViscResultTableView.h"

#include <model/data/ResultGPCV.h>
#include <review/FullResult.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

IMPLEMENT_DYNCREATE(ViscResultTableView, ResultCompanionTableView)

ViscResultTableView::ViscResultTableView() : ResultCompanionTableView("ReviewResultGpcvResultTableDefs") {}
ViscResultTableView::~ViscResultTableView() = default;

std::vector<void*> ViscResultTableView::CollectRows(RvData* main)
{
    m_rows.clear();
    // Only a GPCV result shows its viscometry result here, whatever a plain GPC result carries.
    auto* gpcv = main != nullptr ? dynamic_cast<ResultGPCV*>(main->m_pResult) : nullptr;
    if (gpcv != nullptr && GetDocument() != nullptr)
        AppendResultRow(*GetDocument(), gpcv->GetViscoResult(), m_rows);
    return RecordsOf(m_rows);
}
