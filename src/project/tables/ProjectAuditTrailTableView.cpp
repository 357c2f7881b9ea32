#include "ProjectAuditTrailTableView.h"

IMPLEMENT_DYNCREATE(ProjectAuditTrailTableView, ProjectBaseTableView)

ProjectAuditTrailTableView::ProjectAuditTrailTableView() : ProjectBaseTableView(22, kNoCopy) {}
