// How one bar of a gauge is scaled and labelled. A plain record: callers fill it and hand it to
// MGaugeControl::SetScale, which keeps its own copy.
#pragma once

#include <base/data/FieldDef.h>
#include <framework/core/CString.h>

// The system-wide "not set" value, which every gauge value may hold.
inline constexpr double kGaugeUnset = FieldDef::kUnsetDouble;

inline bool IsGaugeValueSet(double value)
{
    return value != kGaugeUnset;
}

struct GaugeScale
{
    double minimum = kGaugeUnset; // with the maximum, the span of the scale
    double maximum = kGaugeUnset;
    int majorTicks = 5;              // major intervals
    int minorPerMajor = 2;           // minor intervals per major one
    int decimals = 1;                // of tick labels and value texts
    double labelDivisor = 1.0;       // tick labels show value / divisor
    double snapStep = 1.0;           // dragged markers snap to multiples of it
    bool valueMarkerFollows = false; // the set-point marker follows the current value
    bool limitMarkersFollow = false; // the limit markers follow the current limits
    bool ratio = false;              // a two-part composition, shown as "a/b"
    CString name;                    // first part of the marker tips

    bool HasSpan() const { return IsGaugeValueSet(minimum) && IsGaugeValueSet(maximum); }
    double Span() const { return maximum - minimum; }
};
