// The project table of the project's custom fields (view type 21).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectCustomFieldTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectCustomFieldTableView)
public:
    ProjectCustomFieldTableView();
};
