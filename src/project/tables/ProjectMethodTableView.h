// The project table of methods of every kind (view type 3).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectMethodTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectMethodTableView)
public:
    ProjectMethodTableView();
};
