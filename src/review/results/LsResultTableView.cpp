#include "LsResultTableView.h"

IMPLEMENT_DYNCREATE(LsResultTableView, SubResultTableView)

LsResultTableView::LsResultTableView() = default;
LsResultTableView::~LsResultTableView() = default;
