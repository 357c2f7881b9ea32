// The viscosity law of a GPC calibration as a plot shows it: log [η] of each narrow standard against its
// log M, drawn filled while the standard takes part in the viscosity-law fit and hollow with a cross while
// it is left out, the selected one ringed, and the fitted law as a line. Standards without a molar mass or
// an intrinsic viscosity have no place in the plot; the graphic still answers and takes standards by
// their index in the list it was given.
#pragma once

#include "GrCalCurve.h"

#include <vector>

class GrVLCalCurve : public GrCalCurve
{
public:
    struct Standard
    {
        double molarMass = 0.0;
        double viscosity = 0.0; // [η], mL/g
        bool included = true;
    };

    void SetStandards(const std::vector<Standard>& standards);
    // The standard a drawn point stands for, and back; -1 for none.
    int StandardOfPoint(int point) const;
    int PointOfStandard(int standard) const;

    // The ringed standard by index, -1 for none (also for a standard not drawn).
    void SetSelectedStandard(int standard) { SetSelectedPoint(PointOfStandard(standard)); }
    int GetSelectedStandard() const { return StandardOfPoint(GetSelectedPoint()); }
    // The standard the last pick touched, -1 when it touched none.
    int GetPickedStandard() const { return StandardOfPoint(GetPickedPoint()); }

    std::unique_ptr<Grob> Clone() const override { return std::make_unique<GrVLCalCurve>(*this); }

private:
    std::vector<int> m_standardOfPoint;
};
