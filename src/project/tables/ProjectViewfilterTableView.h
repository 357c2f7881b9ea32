// The project table of the project's view filters (view type 19).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectViewfilterTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectViewfilterTableView)
public:
    ProjectViewfilterTableView();
};
