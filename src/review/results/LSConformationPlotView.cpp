#include "LSConformationPlotView.h"

IMPLEMENT_DYNCREATE(LSConformationPlotView, PlotView2D)

LSConformationPlotView::LSConformationPlotView() = default;
LSConformationPlotView::~LSConformationPlotView() = default;
