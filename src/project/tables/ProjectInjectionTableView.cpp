#include "ProjectInjectionTableView.h"

IMPLEMENT_DYNCREATE(ProjectInjectionTableView, ProjectBaseTableView)

ProjectInjectionTableView::ProjectInjectionTableView() : ProjectBaseTableView(11, 2) {}
