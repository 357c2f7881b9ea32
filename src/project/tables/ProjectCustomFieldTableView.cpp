#include "ProjectCustomFieldTableView.h"

IMPLEMENT_DYNCREATE(ProjectCustomFieldTableView, ProjectBaseTableView)

ProjectCustomFieldTableView::ProjectCustomFieldTableView() : ProjectBaseTableView(21, 18) {}
