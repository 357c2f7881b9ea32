#include "PatternMatchPlotView.h"

IMPLEMENT_DYNCREATE(PatternMatchPlotView, PlotView2D)

PatternMatchPlotView::PatternMatchPlotView() = default;
PatternMatchPlotView::~PatternMatchPlotView() = default;
