// A light-scattering calibration and the results it was made from.
#pragma once

#include <model/data/ModelDb.h>

namespace LSCalibration {

// The calibration a result went into; the null id when none did.
void GetResultOfLSCalib(quint32 resultId, quint32& calibration);
// The listed results the calibration was made from.
int GetLSCalibOfResults(quint32 calibrationId, Ids& out);
// What Remove answers when there is no such calibration.
inline constexpr int kNotStored = 1;
// Removes the calibration, with `audit` its removal record, in one transaction.
int Remove(quint32 calibrationId, bool audit, int ask);

} // namespace LSCalibration
