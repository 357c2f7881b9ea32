// The figures the calibration window shows of a curve beyond what is stored: the quality of its fit, the
// response it gives at an amount, and its points averaged per level.
#pragma once

#include <model/data/CalAvg.h>
#include <model/data/CalCurveLC.h>

#include <vector>

class ProcMeth;

namespace calibwindow {

// The curve with its fit's figures: correlation, R², the points fitted and the coefficients a, b and c
// of the response polynomial. The figures of a curve that cannot be fitted stay unset.
CalCurveLC CurveFigures(const CalCurve& curve, const ProcMeth& method);
// The response the fitted curve gives for `amount`.
double CurveResponse(const CalCurve& curve, double amount);
// One row per level (points of equal amount, in amount order): mean response, standard deviation and
// relative standard deviation in per cent of the points fitted; a level of excluded points only shows
// its amount and a count of 0.
std::vector<CalAvg> LevelAverages(const CalCurve& curve);

} // namespace calibwindow
