// The light-scattering detector's part of an instrument method as GPC processing reads it: the
// concentration channel it pairs with, its delay, and its calibration channels (one per photodiode,
// each at its angle). It lives in the setup's parameter text (the detector editor's <LightScattering>
// element), so a setup of the light-scattering type reads into this class and writes back from it.
#pragma once

#include <model/data/InstSetup.h>
#include <optional>
#include <vector>

class LSCalibChannel
{
public:
    CString name;
    double angle = 0.0; // degrees from the incident beam

    // A scattering angle the detector's geometry can have: strictly between 0 and 180 degrees. A
    // channel without a known angle (a forward or backward monitor, a setting left empty) has none.
    bool IsValidGeoAngle() const;
};

using LSCalibChannels = std::vector<LSCalibChannel>;

class InstSetupLS
{
public:
    static constexpr int kType = 36; // the light-scattering detector's instrument type

    CString detectorName;
    CString concentrationChannel;
    int modeA = 0;
    double timeOffset = 0.0; // minutes the detector sees the polymer after the concentration detector
    double wavelengthNm = 658.0;
    LSCalibChannels calibChannels;

    static std::optional<InstSetupLS> From(const InstSetup& setup);
    InstSetup ToSetup() const;
};
