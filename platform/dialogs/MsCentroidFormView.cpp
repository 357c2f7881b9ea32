/*
 * A dynamically creatable view whose draw handler paints nothing.
 */
#include "MsCentroidFormView.h"

IMPLEMENT_DYNCREATE(MsCentroidFormView, CView)

MsCentroidFormView::MsCentroidFormView() = default;
MsCentroidFormView::~MsCentroidFormView() = default;

void MsCentroidFormView::OnDraw(CDC*) {}
