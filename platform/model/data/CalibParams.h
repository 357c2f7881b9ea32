// The calibration settings of a processing method: how each component's curve is fitted and which
// curve, if any, quantitates peaks that no component names.
#pragma once

#include <framework/core/CString.h>

class CArchive;

struct CalibParams
{
    enum FitType : int
    {
        kResponseFactor,
        kLinearThroughZero,
        kLinear,
        kQuadratic,
        kCubic,
        kPointToPoint,
        kFitTypeCount
    };
    enum Weighting : int
    {
        kNoWeighting,
        kInverseX,
        kInverseX2,
        kInverseY,
        kInverseY2,
        kWeightingCount
    };

    int fitType = kLinear;
    int weighting = kNoWeighting;
    CString unknownComponent; // the component whose curve quantitates unnamed peaks, or ""

    void Serialize(CArchive& ar);

    bool operator==(const CalibParams&) const = default;
};
