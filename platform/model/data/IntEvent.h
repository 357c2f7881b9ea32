// One line of a processing method's timed integration event table, as the method stores it. The kinds
// are the integration engine's event kinds, kept as stored numbers so that a method written by a newer
// program still loads; the engine refuses a kind it does not know when the method is applied.
#pragma once

#include <vector>

struct IntEvent
{
    enum Kind : int
    {
        kInhibitOn,
        kInhibitOff,
        kValleyOn,
        kValleyOff,
        kSkimOn,
        kSkimOff,
        kForceBaselineOn,
        kForceBaselineOff,
        kForceDrop,
        kSetPeakWidth,
        kSetThreshold,
        kSetMinArea,
        kSetMinHeight,
        kKindCount
    };

    int kind = kInhibitOn;
    double time = 0.0; // minutes
    double value = 0.0;

    bool operator==(const IntEvent&) const = default;
};

using IntEvents = std::vector<IntEvent>;
