/*
 * Ties the shared match plot to PDA data by setting `m_kind`.
 */
#include "PDAMatchPlotView.h"

#include <model/data/ChromDB.h>

IMPLEMENT_DYNCREATE(PDAMatchPlotView, CMatchPlotView)

PDAMatchPlotView::PDAMatchPlotView()
{
    m_kind = ChromDB::kPDA;
}

PDAMatchPlotView::~PDAMatchPlotView() = default;
