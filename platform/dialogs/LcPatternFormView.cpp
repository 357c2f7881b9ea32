/*
 * A view created through its runtime class; it draws nothing itself.
 */
#include "LcPatternFormView.h"

IMPLEMENT_DYNCREATE(LcPatternFormView, CView)

LcPatternFormView::LcPatternFormView() = default;
LcPatternFormView::~LcPatternFormView() = default;

void LcPatternFormView::OnDraw(CDC*) {}
