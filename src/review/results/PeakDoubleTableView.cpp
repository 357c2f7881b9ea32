#include "PeakDoubleTableView.h"

IMPLEMENT_DYNCREATE(PeakDoubleTableView, CView)

PeakDoubleTableView::PeakDoubleTableView() = default;
PeakDoubleTableView::~PeakDoubleTableView() = default;

void PeakDoubleTableView::OnDraw(CDC*) {}
