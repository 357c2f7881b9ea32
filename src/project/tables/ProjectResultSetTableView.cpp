#include "ProjectResultSetTableView.h"

IMPLEMENT_DYNCREATE(ProjectResultSetTableView, ProjectBaseTableView)

ProjectResultSetTableView::ProjectResultSetTableView() : ProjectBaseTableView(13, 14) {}
