// The contour graphic of MS data: time along x, mass along y. Ion intensities span decades, so the levels
// are even steps of their logarithm, and a mass no ion reached stays background.
#pragma once

#include "Contour.h"

class MSContour : public Contour
{
public:
    MSContour() : Contour(true) {}
    std::unique_ptr<Grob> Clone() const override { return std::make_unique<MSContour>(*this); }
};
