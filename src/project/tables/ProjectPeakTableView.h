// The project table of peaks of the results (view type 20).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectPeakTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectPeakTableView)
public:
    ProjectPeakTableView();
};
