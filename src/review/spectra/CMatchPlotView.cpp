#include "CMatchPlotView.h"

IMPLEMENT_DYNCREATE(CMatchPlotView, PlotView2D)

CMatchPlotView::CMatchPlotView() = default;
CMatchPlotView::~CMatchPlotView() = default;
