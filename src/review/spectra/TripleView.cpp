#include "TripleView.h"

IMPLEMENT_DYNCREATE(TripleView, CView)

TripleView::TripleView() = default;
TripleView::~TripleView() = default;

void TripleView::OnDraw(CDC*) {}
