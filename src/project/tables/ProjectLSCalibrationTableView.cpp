#include "ProjectLSCalibrationTableView.h"

IMPLEMENT_DYNCREATE(ProjectLSCalibrationTableView, ProjectBaseTableView)

ProjectLSCalibrationTableView::ProjectLSCalibrationTableView() : ProjectBaseTableView(33, 0) {}
