/*
 * A view created through its runtime class; it draws nothing itself.
 */
#include "LcTimeFormView.h"

IMPLEMENT_DYNCREATE(LcTimeFormView, CView)

LcTimeFormView::LcTimeFormView() = default;
LcTimeFormView::~LcTimeFormView() = default;

void LcTimeFormView::OnDraw(CDC*) {}
