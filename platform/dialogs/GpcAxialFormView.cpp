/*
 * An empty view, creatable through its runtime class, that draws nothing.
 */
#include "GpcAxialFormView.h"

IMPLEMENT_DYNCREATE(GpcAxialFormView, CView)

GpcAxialFormView::GpcAxialFormView() = default;
GpcAxialFormView::~GpcAxialFormView() = default;

void GpcAxialFormView::OnDraw(CDC*) {}
