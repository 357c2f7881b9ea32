// A slice of a light-scattering result's molar-mass distribution as its distribution table shows it:
// the slice fields a light-scattering detector gives, without those of a calibration or a viscometer.
#pragma once

#include <model/data/Dist.h>

struct LSDist : Dist
{
    static const FieldDefs& GetFieldDefs();
};
