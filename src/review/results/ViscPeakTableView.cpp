#include "ViscPeakTableView.h"

IMPLEMENT_DYNCREATE(ViscPeakTableView, TableView)

ViscPeakTableView::ViscPeakTableView() = default;
ViscPeakTableView::~ViscPeakTableView() = default;
