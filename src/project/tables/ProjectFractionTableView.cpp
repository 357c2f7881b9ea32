#include "ProjectFractionTableView.h"

IMPLEMENT_DYNCREATE(ProjectFractionTableView, ProjectBaseTableView)

ProjectFractionTableView::ProjectFractionTableView() : ProjectBaseTableView(75, kNoCopy) {}
