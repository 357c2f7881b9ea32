/*
 * A view created through its runtime class; it draws nothing itself.
 */
#include "MSExpectedMassFormView.h"

IMPLEMENT_DYNCREATE(MSExpectedMassFormView, CView)

MSExpectedMassFormView::MSExpectedMassFormView() = default;
MSExpectedMassFormView::~MSExpectedMassFormView() = default;

void MSExpectedMassFormView::OnDraw(CDC*) {}
