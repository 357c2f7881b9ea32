/*
 * Defines a dynamically creatable view that paints nothing of its own.
 */
#include "GpcViscFormView.h"

IMPLEMENT_DYNCREATE(GpcViscFormView, CView)

GpcViscFormView::GpcViscFormView() = default;
GpcViscFormView::~GpcViscFormView() = default;

void GpcViscFormView::OnDraw(CDC*) {}
