// The project table of sample sets: one row per run of a sample set method (view type 12).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectSampleSetTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectSampleSetTableView)
public:
    ProjectSampleSetTableView();
};
