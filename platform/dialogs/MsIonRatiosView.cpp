/*
 * A dynamically creatable view whose draw handler paints nothing.
 */
#include "MsIonRatiosView.h"

IMPLEMENT_DYNCREATE(MsIonRatiosView, CView)

MsIonRatiosView::MsIonRatiosView() = default;
MsIonRatiosView::~MsIonRatiosView() = default;

void MsIonRatiosView::OnDraw(CDC*) {}
