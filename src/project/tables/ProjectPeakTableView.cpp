#include "ProjectPeakTableView.h"

IMPLEMENT_DYNCREATE(ProjectPeakTableView, ProjectBaseTableView)

ProjectPeakTableView::ProjectPeakTableView() : ProjectBaseTableView(20, kNoCopy) {}
