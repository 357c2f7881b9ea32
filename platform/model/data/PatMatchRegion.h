// A pattern-match region of a processing method: a named time window in which the pattern matcher
// compares a chromatogram with the method's pattern reference. The second value stays unset until the
// user gives the window its end.
#pragma once

#include <framework/core/CString.h>

struct PatMatchRegion
{
    static constexpr double kUnset = -50000.0;

    CString name;
    double time = 0.0;      // minutes
    double second = kUnset; // minutes, or kUnset
    friend bool operator==(const PatMatchRegion&, const PatMatchRegion&) = default;
};
