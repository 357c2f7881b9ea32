// One bar of a gauge: the values in force, which the instrument reports, and the markers, which the
// user moves to ask for new ones.
#pragma once

#include "GaugeScale.h"

struct GaugeBar
{
    double value = kGaugeUnset; // measured; drawn as the pointer and in the value box
    double upper = kGaugeUnset; // limits in force; the zones beyond them are shaded
    double lower = kGaugeUnset;
    double markerValue = kGaugeUnset; // the set point the user asks for
    double markerUpper = kGaugeUnset;
    double markerLower = kGaugeUnset;
    GaugeScale scale;
};
