// The distribution plot of the result window: the differential and cumulative molar-mass distribution of a GPC peak.
#pragma once

#include "GpcPlotView.h"

class DistributionPlotView : public GpcPlotView
{
    DECLARE_DYNCREATE(DistributionPlotView)
public:
    DistributionPlotView();
    ~DistributionPlotView() override;

protected:
    DrawDef2D* definition(ReviewDoc& doc) const override;
};
