/*
 * Draws nothing; the framework can create it by runtime class.
 */
#include "PdaPurityFormView.h"

IMPLEMENT_DYNCREATE(PdaPurityFormView, CView)

PdaPurityFormView::PdaPurityFormView() = default;
PdaPurityFormView::~PdaPurityFormView() = default;

void PdaPurityFormView::OnDraw(CDC*) {}
