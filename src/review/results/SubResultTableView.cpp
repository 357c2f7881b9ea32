#include "SubResultTableView.h"

IMPLEMENT_DYNCREATE(SubResultTableView, TableView)

SubResultTableView::SubResultTableView() = default;
SubResultTableView::~SubResultTableView() = default;
