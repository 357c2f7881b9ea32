#include "MFormView.h"

#include <framework/ui/drawing/GdiTypes.h>
#include <framework/ui/windows/ScrollBars.h>

IMPLEMENT_DYNAMIC(MFormView, CFormView)

MFormView::MFormView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

MFormView::~MFormView() = default;

void MFormView::HideScrollBars()
{
    // A document no larger than a pixel never asks for a bar.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    ShowScrollBar(SB_BOTH, FALSE);
}

void MFormView::OnInitialUpdate()
{
    HideScrollBars();
    CFormView::OnInitialUpdate();
}

void MFormView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    HideScrollBars();
}
