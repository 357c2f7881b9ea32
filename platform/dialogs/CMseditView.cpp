#include "CMseditView.h"

IMPLEMENT_DYNCREATE(CMseditView, CView)

CMseditView::CMseditView() = default;
CMseditView::~CMseditView() = default;

void CMseditView::OnDraw(CDC*) {}
