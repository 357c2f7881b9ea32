// The project table of results: one row per processed chromatogram (view type 5).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectResultTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectResultTableView)
public:
    ProjectResultTableView();
};
