#include "CPeakTableView.h"

IMPLEMENT_DYNCREATE(CPeakTableView, CView)

CPeakTableView::CPeakTableView() = default;
CPeakTableView::~CPeakTableView() = default;

void CPeakTableView::OnDraw(CDC*) {}
