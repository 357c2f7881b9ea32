// The temperature readings of a system's instruments, one row per oven, thermostat or zone.
#pragma once

#include "NamedValue.h"

class InstConfigs;
class InstStatuses;

class InstTempInfo
{
public:
    // Whether any of the instruments reports temperatures (its catalogue type says so).
    static bool HasTempInfo(const InstConfigs& instruments);
    static NamedValues Extract(const InstStatuses& statuses);
};
