/*
 * An empty view, creatable through its runtime class, that paints nothing.
 */
#include "SmoothOffsetFormView.h"

IMPLEMENT_DYNCREATE(SmoothOffsetFormView, CView)

SmoothOffsetFormView::SmoothOffsetFormView() = default;
SmoothOffsetFormView::~SmoothOffsetFormView() = default;

void SmoothOffsetFormView::OnDraw(CDC*) {}
