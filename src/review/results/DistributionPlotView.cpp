/*
 * Hands the document's GPC distribution plot definition to GpcPlotView, which finds and draws the
 * peak.
 */
#include "DistributionPlotView.h"

#include <review/ReviewDoc.h>

IMPLEMENT_DYNCREATE(DistributionPlotView, GpcPlotView)

DistributionPlotView::DistributionPlotView() = default;
DistributionPlotView::~DistributionPlotView() = default;

DrawDef2D* DistributionPlotView::definition(ReviewDoc& doc) const
{
    return doc.m_pGpcDistPlotDef.get();
}
