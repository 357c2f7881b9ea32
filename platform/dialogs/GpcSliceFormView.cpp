/*
 * Supplies a view, created through its runtime class, whose drawing is empty.
 */
#include "GpcSliceFormView.h"

IMPLEMENT_DYNCREATE(GpcSliceFormView, CView)

GpcSliceFormView::GpcSliceFormView() = default;
GpcSliceFormView::~GpcSliceFormView() = default;

void GpcSliceFormView::OnDraw(CDC*) {}
