#include "ProjectValidationResultTableView.h"

IMPLEMENT_DYNCREATE(ProjectValidationResultTableView, ProjectBaseTableView)

ProjectValidationResultTableView::ProjectValidationResultTableView() : ProjectBaseTableView(37, 24) {}
