// The project table of fractions collected from the injections (view type 75).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectFractionTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectFractionTableView)
public:
    ProjectFractionTableView();
};
