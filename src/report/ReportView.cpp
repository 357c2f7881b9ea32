#include "ReportView.h"

IMPLEMENT_DYNCREATE(ReportView, CView)

ReportView::ReportView() = default;
ReportView::~ReportView() = default;

void ReportView::OnDraw(CDC*) {}
