#include "ProjectSignOffTableView.h"

IMPLEMENT_DYNCREATE(ProjectSignOffTableView, ProjectBaseTableView)

ProjectSignOffTableView::ProjectSignOffTableView() : ProjectBaseTableView(34, 0) {}
