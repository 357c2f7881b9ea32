// The project table of validation results of the project (view type 37).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectValidationResultTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectValidationResultTableView)
public:
    ProjectValidationResultTableView();
};
