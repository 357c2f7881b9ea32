// The project table of result sets: the results of processing a whole sample set (view type 13).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectResultSetTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectResultSetTableView)
public:
    ProjectResultSetTableView();
};
