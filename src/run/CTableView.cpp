#include "CTableView.h"

IMPLEMENT_DYNCREATE(CTableView, CView)

void CTableView::OnDraw(CDC*) {}
