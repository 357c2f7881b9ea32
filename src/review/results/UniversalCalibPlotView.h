// The universal-calibration plot of the result window: log M[η] over time of a peak with light scattering and viscometry.
#pragma once

#include "GpcPlotView.h"

class UniversalCalibPlotView : public GpcPlotView
{
    DECLARE_DYNCREATE(UniversalCalibPlotView)
public:
    UniversalCalibPlotView();
    ~UniversalCalibPlotView() override;

protected:
    DrawDef2D* definition(ReviewDoc& doc) const override;
    // The GPC distribution with its viscometry, only for a result that has light scattering too.
    const Dists* distributionOf(const Result* result, int peak) const override;
};
