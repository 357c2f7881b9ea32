// The project table of the project's audit trail (view type 22).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectAuditTrailTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectAuditTrailTableView)
public:
    ProjectAuditTrailTableView();
};
