/*
 * Can be created at run time through its class information; it draws nothing.
 */
#include "CeCiaFormView.h"

IMPLEMENT_DYNCREATE(CeCiaFormView, CView)

CeCiaFormView::CeCiaFormView() = default;
CeCiaFormView::~CeCiaFormView() = default;

void CeCiaFormView::OnDraw(CDC*) {}
