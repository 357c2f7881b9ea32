/*
 * A view created through its runtime class; it draws nothing itself.
 */
#include "LcNameFormView.h"

IMPLEMENT_DYNCREATE(LcNameFormView, CView)

LcNameFormView::LcNameFormView() = default;
LcNameFormView::~LcNameFormView() = default;

void LcNameFormView::OnDraw(CDC*) {}
