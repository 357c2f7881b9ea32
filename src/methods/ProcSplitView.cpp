#include "ProcSplitView.h"

IMPLEMENT_DYNCREATE(ProcSplitView, CView)

ProcSplitView::ProcSplitView() = default;
ProcSplitView::~ProcSplitView() = default;

void ProcSplitView::OnDraw(CDC*) {}
