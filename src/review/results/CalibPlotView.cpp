#include "CalibPlotView.h"

IMPLEMENT_DYNCREATE(CalibPlotView, CView)

CalibPlotView::CalibPlotView() = default;
CalibPlotView::~CalibPlotView() = default;

void CalibPlotView::OnDraw(CDC*) {}
