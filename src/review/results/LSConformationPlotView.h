// The conformation plot of the result window: log Rg over log M as the light-scattering detectors measured them.
#pragma once

#include "GpcPlotView.h"

class LSConformationPlotView : public LsGpcPlotView
{
    DECLARE_DYNCREATE(LSConformationPlotView)
public:
    LSConformationPlotView();
    ~LSConformationPlotView() override;

protected:
    DrawDef2D* definition(ReviewDoc& doc) const override;
};
