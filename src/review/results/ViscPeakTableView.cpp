/*
 * Rebuilds its peak rows from the viscometry companion on each collection; without one the table
 * is empty.
 */
#include "ViscPeakTableView.h"

#include <model/data/ResultGPC.h>
#include <review/RvData.h>

IMPLEMENT_DYNCREATE(ViscPeakTableView, ResultCompanionTableView)

namespace {
// One name for both the view's layout and its rows, so the two cannot drift apart.
constexpr const char* kViscPeakTable = "ReviewResultGpcvPeakTableDefs";
}

ViscPeakTableView::ViscPeakTableView() : ResultCompanionTableView(kViscPeakTable) {}
ViscPeakTableView::~ViscPeakTableView() = default;

std::vector<void*> ViscPeakTableView::CollectRows(RvData* main)
{
    m_rows.Clear();
    // The cast also yields null for a null result.
    const auto* gpc = main != nullptr ? dynamic_cast<const ResultGPC*>(main->m_pResult) : nullptr;
    if (gpc != nullptr && gpc->GetViscoResult() != nullptr)
        m_rows.Build(gpc->GetViscoResult()->peaks, kViscPeakTable);
    return m_rows.Records();
}
