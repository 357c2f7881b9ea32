// A light-scattering calibration and the results it was made from.
#pragma once

#include <model/data/ModelDb.h>

namespace LSCalibration {

// The calibration a result went into; the null id when none did.
void GetResultOfLSCalib(quint32 resultId, quint32& calibration);

} // namespace LSCalibration
