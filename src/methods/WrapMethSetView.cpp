#include "WrapMethSetView.h"

IMPLEMENT_DYNCREATE(WrapMethSetView, CView)

WrapMethSetView::WrapMethSetView() = default;
WrapMethSetView::~WrapMethSetView() = default;

void WrapMethSetView::OnDraw(CDC*) {}
