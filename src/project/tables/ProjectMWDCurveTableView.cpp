#include "ProjectMWDCurveTableView.h"

IMPLEMENT_DYNCREATE(ProjectMWDCurveTableView, ProjectBaseTableView)

ProjectMWDCurveTableView::ProjectMWDCurveTableView() : ProjectBaseTableView(9, 0) {}
