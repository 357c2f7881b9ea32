#include "FullPatternView.h"

IMPLEMENT_DYNCREATE(FullPatternView, CView)

FullPatternView::FullPatternView() = default;
FullPatternView::~FullPatternView() = default;

void FullPatternView::OnDraw(CDC*) {}
