// The project table of light-scattering calibrations (view type 33).
#pragma once

#include "ProjectBaseTableView.h"

class ProjectLSCalibrationTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectLSCalibrationTableView)
public:
    ProjectLSCalibrationTableView();
};
