#include "LcCompFormView.h"

IMPLEMENT_DYNCREATE(LcCompFormView, CView)

LcCompFormView::LcCompFormView() = default;
LcCompFormView::~LcCompFormView() = default;

void LcCompFormView::OnDraw(CDC*) {}
