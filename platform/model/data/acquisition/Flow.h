// Pump flows as a system reports and changes them.
#pragma once

#include <vector>

struct OneFlow
{
    int pumpType = 0;
    int number = 1;
    double flowRate = 0.0; // mL/min
    double composition[4] = {100.0, 0.0, 0.0, 0.0};
    double limits[2] = {0.0, 0.0};
    double changeTime = 0.0; // minutes over which a change ramps
    double pressure = 0.0;
};

class Flow : public std::vector<OneFlow>
{
};
