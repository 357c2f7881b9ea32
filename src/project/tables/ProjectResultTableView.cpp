#include "ProjectResultTableView.h"

IMPLEMENT_DYNCREATE(ProjectResultTableView, ProjectBaseTableView)

ProjectResultTableView::ProjectResultTableView() : ProjectBaseTableView(5, 15) {}
