// Calibration curves as the project tables relate them to other objects; the curves themselves are
// stored with their calibration (Calib).
#pragma once

#include <model/data/ModelDb.h>

namespace CalCurveDb {

// The curves that have a point made from this result.
int GetResultOfCurves(quint32 resultId, Ids& out);
// The other curves of the curve's calibration (CalCurveQueries.cpp).
int GetCurveOfCurves(quint32 curveId, Ids& out);
// The calibration the curve belongs to; the null id when the curve is not stored.
int GetCurveOfCalib(quint32 curveId, quint32& calibration);

} // namespace CalCurveDb
