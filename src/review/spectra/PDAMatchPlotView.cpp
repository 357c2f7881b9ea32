#include "PDAMatchPlotView.h"

IMPLEMENT_DYNCREATE(PDAMatchPlotView, CMatchPlotView)

PDAMatchPlotView::PDAMatchPlotView() = default;
PDAMatchPlotView::~PDAMatchPlotView() = default;
