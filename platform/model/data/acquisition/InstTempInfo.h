// The temperature readings of a system's instruments, one row per oven, thermostat or zone.
#pragma once

#include "NamedValue.h"

class InstStatuses;

class InstTempInfo
{
public:
    static NamedValues Extract(const InstStatuses& statuses);
};
