#include "ProjectSampleSetTableView.h"

IMPLEMENT_DYNCREATE(ProjectSampleSetTableView, ProjectBaseTableView)

ProjectSampleSetTableView::ProjectSampleSetTableView() : ProjectBaseTableView(12, 4) {}
