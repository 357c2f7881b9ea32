#include "ViscLawPlotView.h"

IMPLEMENT_DYNCREATE(ViscLawPlotView, PlotView2D)

ViscLawPlotView::ViscLawPlotView() = default;
ViscLawPlotView::~ViscLawPlotView() = default;
