#include "CPurityPlotView.h"

IMPLEMENT_DYNCREATE(CPurityPlotView, PlotView2D)

CPurityPlotView::CPurityPlotView() = default;
CPurityPlotView::~CPurityPlotView() = default;
