/*
 * A view created through its runtime class; it draws nothing itself.
 */
#include "MS3DChanFormView.h"

IMPLEMENT_DYNCREATE(MS3DChanFormView, CView)

MS3DChanFormView::MS3DChanFormView() = default;
MS3DChanFormView::~MS3DChanFormView() = default;

void MS3DChanFormView::OnDraw(CDC*) {}
