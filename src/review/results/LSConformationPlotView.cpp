/*
 * Lends the base plot the review's conformation definition; the document keeps ownership, so the
 * pointer must not be deleted.
 */
#include "LSConformationPlotView.h"

#include <review/ReviewDoc.h>

IMPLEMENT_DYNCREATE(LSConformationPlotView, LsGpcPlotView)

LSConformationPlotView::LSConformationPlotView() = default;
LSConformationPlotView::~LSConformationPlotView() = default;

DrawDef2D* LSConformationPlotView::definition(ReviewDoc& doc) const
{
    return doc.m_pGpcLsConformPlotDef.get();
}
