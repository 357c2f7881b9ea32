/*
 * A view created through its runtime class; it draws nothing itself.
 */
#include "LcSuitFormView.h"

IMPLEMENT_DYNCREATE(LcSuitFormView, CView)

LcSuitFormView::LcSuitFormView() = default;
LcSuitFormView::~LcSuitFormView() = default;

void LcSuitFormView::OnDraw(CDC*) {}
