// The viscosity-law plot of the result window: log [η] over log M of a GPC peak measured with a viscometer.
#pragma once

#include "GpcPlotView.h"

class ViscLawPlotView : public GpcPlotView
{
    DECLARE_DYNCREATE(ViscLawPlotView)
public:
    ViscLawPlotView();
    ~ViscLawPlotView() override;

protected:
    DrawDef2D* definition(ReviewDoc& doc) const override;
};
