/*
 * Draws nothing; the framework can create it by runtime class.
 */
#include "PdaLibraryFormView.h"

IMPLEMENT_DYNCREATE(PdaLibraryFormView, CView)

PdaLibraryFormView::PdaLibraryFormView() = default;
PdaLibraryFormView::~PdaLibraryFormView() = default;

void PdaLibraryFormView::OnDraw(CDC*) {}
