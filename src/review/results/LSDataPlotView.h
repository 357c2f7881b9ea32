// The light-scattering data plot of the result window: the molar mass the light-scattering detectors measured over time.
#pragma once

#include "GpcPlotView.h"

class LSDataPlotView : public LsGpcPlotView
{
    DECLARE_DYNCREATE(LSDataPlotView)
public:
    LSDataPlotView();
    ~LSDataPlotView() override;

protected:
    DrawDef2D* definition(ReviewDoc& doc) const override;
};
