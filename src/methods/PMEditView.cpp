#include "PMEditView.h"

IMPLEMENT_DYNCREATE(PMEditView, CView)

PMEditView::PMEditView() = default;
PMEditView::~PMEditView() = default;

void PMEditView::OnDraw(CDC*) {}
