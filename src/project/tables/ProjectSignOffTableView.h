// The project table of sign-offs given to results and methods (view type 34).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectSignOffTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectSignOffTableView)
public:
    ProjectSignOffTableView();
};
