// Pump flows as a system reports and changes them, and the flow and pressure readings of its pumps.
#pragma once

#include "NamedValue.h"

#include <vector>

class InstStatuses;

struct OneFlow
{
    // The flow readings a pump reports beside its set flow, in the order the flow bar lists them.
    static constexpr int kFixedFlows = 5;

    int pumpType = 0;
    int number = 1;
    double flowRate = 0.0; // mL/min
    double composition[4] = {100.0, 0.0, 0.0, 0.0};
    double limits[2] = {0.0, 0.0};
    double changeTime = 0.0; // minutes over which a change ramps
    double pressure = 0.0;
    // The acquisition channels that carry the pump's flows, 0 when it has none.
    int channelIds[2] = {0, 0};
    float changeSetting = 0.0f;

    // Readings from a status (psi for pressures); unset ones are never shown.
    NamedValue fixedFlows[kFixedFlows];
    NamedValues flows;
    NamedValues pressures;
    NamedValue fixedPressure;
    NamedValue secondPressure;
};

class Flow : public std::vector<OneFlow>
{
public:
    // The pumps among the instrument statuses, in status order, with their readings.
    static Flow ExtractFlow(const InstStatuses& statuses);
};
