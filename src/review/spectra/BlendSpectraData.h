// What the blend dialog asks for: the display settings of the shown spectra (-1, or -50000.0 for the
// threshold, where the shown spectra differ and the setting stays as it is) and one arithmetic
// operation applied to a copy of each shown spectrum.
#pragma once

#include <base/data/FieldDefs.h>

class Spectra;

struct BlendSpectraData
{
    enum Operation
    {
        kScale = 0,      // spectrum * factor1
        kAdd = 1,        // spectrum * factor1 + operand * factor2
        kSubtract = 2,   // spectrum * factor1 - operand * factor2
        kMultiply = 3,   // spectrum * operand * factor1 * factor2
        kDivide = 4      // spectrum * factor1 / factor2 / operand
    };
    static constexpr double kMixed = -50000.0;

    int displayFlagA = -1;
    int filterWidth = -1;
    int derivative = -1;
    int displayFlagD = -1;
    double factor1 = 1.0;
    int operation = kScale;
    double factor2 = 1.0;
    int operand = -1;
    double msPercent = kMixed;
    int filterType = -1;

    // Whether the operation changes nothing (a factor of 1, a division by 0).
    bool MakesNothing() const
    {
        return (operation == kScale && factor1 == 1.0) || (operation == kDivide && factor2 == 0.0);
    }
    // The linked smoothing settings, after the user changed one of them: a blank makes its partners
    // blank, no filter clears width and derivative, a width or a derivative switches a filter on.
    void FilterTypeChanged();
    void FilterWidthChanged();
    void DerivativeChanged();
    // The display settings of the shown spectra: where they differ, the mixed value.
    void TakeFromShown(const Spectra& spectra);

    // The dialog's fields; the enumerations start with a blank entry (-1) for mixed values.
    static const FieldDefs& GetFieldDefs();
};
