// A spectrum of separate lines (a mass spectrum): each point is a stick up from zero, not joined to the
// next. Its range always takes in zero, where the sticks stand.
#pragma once

#include "GrCurve.h"

class GrStick : public GrCurve
{
public:
    std::unique_ptr<Grob> Clone() const override { return std::make_unique<GrStick>(*this); }
    void Draw(MDC& mdc, const DrawDef2D* def) override;
    bool GetMinMax(const DrawDef2D* def, WorldRect& rect) const override;
};
