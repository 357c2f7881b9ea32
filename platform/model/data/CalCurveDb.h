// Calibration curves as the project tables relate them to other objects; the curves themselves are
// stored with their calibration (Calib).
#pragma once

#include <model/data/ModelDb.h>

namespace CalCurveDb {

// The curves that have a point made from this result.
int GetResultOfCurves(quint32 resultId, Ids& out);

} // namespace CalCurveDb
