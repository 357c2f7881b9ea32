#include "ProjectViewfilterTableView.h"

IMPLEMENT_DYNCREATE(ProjectViewfilterTableView, ProjectBaseTableView)

ProjectViewfilterTableView::ProjectViewfilterTableView() : ProjectBaseTableView(19, 10) {}
