#include "CChromView.h"

IMPLEMENT_DYNCREATE(CChromView, CView)

CChromView::CChromView() = default;
CChromView::~CChromView() = default;

void CChromView::OnDraw(CDC*) {}
