// The project table of injections: one row per injection of a vial (view type 11).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectInjectionTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectInjectionTableView)
public:
    ProjectInjectionTableView();
};
