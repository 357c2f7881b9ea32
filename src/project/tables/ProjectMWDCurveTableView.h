// The project table of molecular-weight-distribution calibration curves (view type 9).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectMWDCurveTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectMWDCurveTableView)
public:
    ProjectMWDCurveTableView();
};
