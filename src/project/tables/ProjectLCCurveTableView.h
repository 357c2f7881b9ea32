// The project table of calibration curves (view type 7).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectLCCurveTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectLCCurveTableView)
public:
    ProjectLCCurveTableView();
};
