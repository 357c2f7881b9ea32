#include "SubPeakTableView.h"

IMPLEMENT_DYNCREATE(SubPeakTableView, TableView)

SubPeakTableView::SubPeakTableView() = default;
SubPeakTableView::~SubPeakTableView() = default;
