// The integration parameters of integration algorithms 1 and 2 (the engine's curvature detector): peak
// width, threshold, minimum area and height, and the integration window.
#pragma once

class CArchive;
class FieldDefs;

struct TarnwickIntParam
{
    double peakWidth = 0.5; // expected width at base, minutes
    double threshold = 1.0; // downward curvature a peak's core must exceed, signal units per minute²
    double minArea = 0.0;
    double minHeight = 0.0;
    // Peaks are kept only with their apex inside the window; an end at or before the start is no window.
    double windowStart = 0.0;
    double windowEnd = 0.0;

    // Versioned as IntParam.
    void Serialize(CArchive& ar);
    bool SameParams(const TarnwickIntParam& other) const { return *this == other; }

    bool operator==(const TarnwickIntParam&) const = default;

    // The fields the review's integration bar edits: format, limits and validation of each value.
    static const FieldDefs& GetFieldDefs();
};
