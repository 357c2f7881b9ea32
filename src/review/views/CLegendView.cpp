#include "CLegendView.h"

IMPLEMENT_DYNCREATE(CLegendView, PlotView2D)

CLegendView::CLegendView() = default;
CLegendView::~CLegendView() = default;
