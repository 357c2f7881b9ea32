#include "MethodListView.h"

IMPLEMENT_DYNCREATE(MethodListView, CView)

MethodListView::MethodListView() = default;
MethodListView::~MethodListView() = default;

void MethodListView::OnDraw(CDC*) {}
