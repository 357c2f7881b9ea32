#include "CSpecRevPlotView.h"

IMPLEMENT_DYNCREATE(CSpecRevPlotView, PlotView2D)

CSpecRevPlotView::CSpecRevPlotView() = default;
CSpecRevPlotView::~CSpecRevPlotView() = default;
