#include "MassAnalysisPlotView.h"

IMPLEMENT_DYNCREATE(MassAnalysisPlotView, CView)

MassAnalysisPlotView::MassAnalysisPlotView() = default;
MassAnalysisPlotView::~MassAnalysisPlotView() = default;

void MassAnalysisPlotView::OnDraw(CDC*) {}
