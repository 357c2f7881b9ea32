#include "CContourView.h"

IMPLEMENT_DYNCREATE(CContourView, PlotView2D)

CContourView::CContourView() = default;
CContourView::~CContourView() = default;
