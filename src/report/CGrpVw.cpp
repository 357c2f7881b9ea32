#include "CGrpVw.h"

IMPLEMENT_DYNCREATE(CGrpVw, CView)

CGrpVw::CGrpVw() = default;
CGrpVw::~CGrpVw() = default;

void CGrpVw::OnDraw(CDC*) {}
