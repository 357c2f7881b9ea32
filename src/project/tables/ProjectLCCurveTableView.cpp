#include "ProjectLCCurveTableView.h"

IMPLEMENT_DYNCREATE(ProjectLCCurveTableView, ProjectBaseTableView)

ProjectLCCurveTableView::ProjectLCCurveTableView() : ProjectBaseTableView(7, 0) {}
