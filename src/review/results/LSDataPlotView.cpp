#include "LSDataPlotView.h"

IMPLEMENT_DYNCREATE(LSDataPlotView, PlotView2D)

LSDataPlotView::LSDataPlotView() = default;
LSDataPlotView::~LSDataPlotView() = default;
