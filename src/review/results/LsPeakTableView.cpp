#include "LsPeakTableView.h"

IMPLEMENT_DYNCREATE(LsPeakTableView, SubPeakTableView)

LsPeakTableView::LsPeakTableView() = default;
LsPeakTableView::~LsPeakTableView() = default;
