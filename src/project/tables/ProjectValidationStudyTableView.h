// The project table of validation studies of the project (view type 38).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectValidationStudyTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectValidationStudyTableView)
public:
    ProjectValidationStudyTableView();
};
