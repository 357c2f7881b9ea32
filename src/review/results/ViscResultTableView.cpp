#include "ViscResultTableView.h"

IMPLEMENT_DYNCREATE(ViscResultTableView, TableView)

ViscResultTableView::ViscResultTableView() = default;
ViscResultTableView::~ViscResultTableView() = default;
