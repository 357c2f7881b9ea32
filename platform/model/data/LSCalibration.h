// A light-scattering calibration: the detector constant and angle normalisations found for one detector,
// solvent and system from a narrow standard, and the results it was made from. A newer calibration of
// the same detector, solvent and system takes over from the older ones, which stay stored for the
// results made with them.
#pragma once

#include <QDateTime>
#include <framework/core/CString.h>
#include <model/data/ModelDb.h>
#include <vector>

namespace LSCalibration {

struct Calibration
{
    quint32 id = GetNULL_IDENT();
    CString detector;
    CString solvent;
    CString system;
    double constant = 0.0;              // Rayleigh ratio per signal unit at the reference angle, 1/cm
    std::vector<double> angles;         // degrees, one per calibrated channel
    std::vector<double> normalisations; // per channel, 1 at the reference angle
    double wavelengthNm = 0.0;
    double solventIndex = 1.0; // the solvent's refractive index n0
    double dndc = 0.0;         // mL/g of the standard in the solvent
    QDateTime created;
};

// The newest calibration of that detector, solvent and system; MODEL_NOT_FOUND without one.
int Fetch(const CString& detector, const CString& solvent, const CString& system, Calibration& out);
// Stores the calibration under a new id with the results it was made from, in one transaction; the id
// stays as it was when the store is refused.
int Store(Calibration& calibration, const Ids& results);

// The calibration a result went into; the null id when none did.
void GetResultOfLSCalib(quint32 resultId, quint32& calibration);
// The listed results the calibration was made from.
int GetLSCalibOfResults(quint32 calibrationId, Ids& out);
// What Remove answers when there is no such calibration.
inline constexpr int kNotStored = 1;
// Removes the calibration, with `audit` its removal record, in one transaction.
int Remove(quint32 calibrationId, bool audit, int ask);

} // namespace LSCalibration
