// The project table of channels: one row per chromatogram (view type 2).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectChannelTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectChannelTableView)
public:
    ProjectChannelTableView();
};
