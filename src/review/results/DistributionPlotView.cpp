#include "DistributionPlotView.h"

IMPLEMENT_DYNCREATE(DistributionPlotView, PlotView2D)

DistributionPlotView::DistributionPlotView() = default;
DistributionPlotView::~DistributionPlotView() = default;
