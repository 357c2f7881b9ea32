/*
 * A view created through its runtime class; it draws nothing itself.
 */
#include "LcImpurityFormView.h"

IMPLEMENT_DYNCREATE(LcImpurityFormView, CView)

LcImpurityFormView::LcImpurityFormView() = default;
LcImpurityFormView::~LcImpurityFormView() = default;

void LcImpurityFormView::OnDraw(CDC*) {}
