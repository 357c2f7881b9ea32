// Whether an instrument of an instrument method takes part in the method's runs. A disabled instrument
// stays in the method, marked in its setup's flags.
#pragma once

#include <model/data/InstSetup.h>

inline constexpr unsigned int kInstSetupDisabledFlag = 0x80000000u;

inline bool IsInstSetupEnabled(const InstSetup& setup)
{
    return (setup.flags & kInstSetupDisabledFlag) == 0;
}

inline void SetInstSetupEnabled(InstSetup& setup, bool enabled)
{
    setup.flags = enabled ? setup.flags & ~kInstSetupDisabledFlag : setup.flags | kInstSetupDisabledFlag;
}
