#include "ProjectMethodTableView.h"

IMPLEMENT_DYNCREATE(ProjectMethodTableView, ProjectBaseTableView)

ProjectMethodTableView::ProjectMethodTableView() : ProjectBaseTableView(3, 5) {}
