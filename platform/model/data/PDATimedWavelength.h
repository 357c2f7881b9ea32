// One step of a timed-wavelength channel: from `startTime` (minutes) on, the channel is the trace at
// `wavelength` (nm; a mass for MS data), until the next step's start.
#pragma once

struct PDATimedWavelength
{
    double startTime = 0.0;
    double wavelength = 0.0;
    friend bool operator==(const PDATimedWavelength&, const PDATimedWavelength&) = default;
};
