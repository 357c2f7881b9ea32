#include "ProjectChannelTableView.h"

IMPLEMENT_DYNCREATE(ProjectChannelTableView, ProjectBaseTableView)

ProjectChannelTableView::ProjectChannelTableView() : ProjectBaseTableView(2, 1) {}
