/*
 * A dynamically creatable view whose draw handler paints nothing.
 */
#include "MsLibraryFormView.h"

IMPLEMENT_DYNCREATE(MsLibraryFormView, CView)

MsLibraryFormView::MsLibraryFormView() = default;
MsLibraryFormView::~MsLibraryFormView() = default;

void MsLibraryFormView::OnDraw(CDC*) {}
