/*
 * Supplies only the plot definition, which the document owns; the rest comes from GpcPlotView.
 */
#include "ViscLawPlotView.h"

#include <review/ReviewDoc.h>

IMPLEMENT_DYNCREATE(ViscLawPlotView, GpcPlotView)

ViscLawPlotView::ViscLawPlotView() = default;
ViscLawPlotView::~ViscLawPlotView() = default;

DrawDef2D* ViscLawPlotView::definition(ReviewDoc& doc) const
{
    return doc.m_pGpcvLawPlotDef.get();
}
