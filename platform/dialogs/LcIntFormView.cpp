#include "LcIntFormView.h"

IMPLEMENT_DYNCREATE(LcIntFormView, CView)

LcIntFormView::LcIntFormView() = default;
LcIntFormView::~LcIntFormView() = default;

void LcIntFormView::OnDraw(CDC*) {}
