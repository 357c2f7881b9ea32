#include "ProjectValidationStudyTableView.h"

IMPLEMENT_DYNCREATE(ProjectValidationStudyTableView, ProjectBaseTableView)

ProjectValidationStudyTableView::ProjectValidationStudyTableView() : ProjectBaseTableView(38, 25) {}
