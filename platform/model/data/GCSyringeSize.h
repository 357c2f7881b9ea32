// The syringe sizes of a gas chromatograph's injector towers. Records store the value as a 16-bit word.
#pragma once

#include <cstdint>

enum GCSyringeSize : int32_t
{
    GCSyringe0_5uL = 0,
    GCSyringe1uL = 1,
    GCSyringe2uL = 2,
    GCSyringe5uL = 3,
    GCSyringe10uL = 4,
    GCSyringe25uL = 5, // what a new system's towers carry
    GCSyringe50uL = 6,
    GCSyringe100uL = 7,
    GCSyringe250uL = 8,
    GCSyringe500uL = 9,
};
