/*
 * A view created through its runtime class; it draws nothing itself.
 */
#include "LcLimitFormView.h"

IMPLEMENT_DYNCREATE(LcLimitFormView, CView)

LcLimitFormView::LcLimitFormView() = default;
LcLimitFormView::~LcLimitFormView() = default;

void LcLimitFormView::OnDraw(CDC*) {}
