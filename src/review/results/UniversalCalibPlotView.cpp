#include "UniversalCalibPlotView.h"

IMPLEMENT_DYNCREATE(UniversalCalibPlotView, PlotView2D)

UniversalCalibPlotView::UniversalCalibPlotView() = default;
UniversalCalibPlotView::~UniversalCalibPlotView() = default;
