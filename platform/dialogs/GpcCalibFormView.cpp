#include "GpcCalibFormView.h"

IMPLEMENT_DYNCREATE(GpcCalibFormView, CView)

GpcCalibFormView::GpcCalibFormView() = default;
GpcCalibFormView::~GpcCalibFormView() = default;

void GpcCalibFormView::OnDraw(CDC*) {}
