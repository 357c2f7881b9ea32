#include "CStructPlotView.h"

IMPLEMENT_DYNCREATE(CStructPlotView, CView)

CStructPlotView::CStructPlotView() = default;
CStructPlotView::~CStructPlotView() = default;

void CStructPlotView::OnDraw(CDC*) {}
