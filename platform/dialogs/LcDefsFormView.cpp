/*
 * A view created through its runtime class; it draws nothing itself.
 */
#include "LcDefsFormView.h"

IMPLEMENT_DYNCREATE(LcDefsFormView, CView)

LcDefsFormView::LcDefsFormView() = default;
LcDefsFormView::~LcDefsFormView() = default;

void LcDefsFormView::OnDraw(CDC*) {}
