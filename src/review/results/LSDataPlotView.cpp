/*
 * Lends the base plot the review's light-scattering data definition; ownership stays with the
 * document.
 */
#include "LSDataPlotView.h"

#include <review/ReviewDoc.h>

IMPLEMENT_DYNCREATE(LSDataPlotView, LsGpcPlotView)

LSDataPlotView::LSDataPlotView() = default;
LSDataPlotView::~LSDataPlotView() = default;

DrawDef2D* LSDataPlotView::definition(ReviewDoc& doc) const
{
    return doc.m_pGpcLsDataPlotDef.get();
}
