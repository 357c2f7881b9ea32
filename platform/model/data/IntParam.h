// The integration parameters of a processing method: the settings at the start of the run and the timed
// events that change them along it.
#pragma once

#include <model/data/IntEvent.h>

class CArchive;
class FieldDefs;

struct IntParam
{
    double peakWidth = 0.5; // expected width at base, minutes
    double threshold = 1.0; // slope a peak must exceed to start, signal units per minute
    double minArea = 0.0;
    double minHeight = 0.0;
    bool valleyToValley = false;
    bool skim = false;
    double skimRatio = 10.0; // parent height / rider height at or above which a rider is skimmed
    IntEvents events;

    // Versioned: loading refuses a newer schema and a truncated archive (CArchiveException).
    void Serialize(CArchive& ar);
    // Whether a result's own parameters still are the method's: every setting and event alike.
    bool SameParams(const IntParam& other) const { return *this == other; }

    bool operator==(const IntParam&) const = default;

    // The fields the review's integration bar edits: format, limits and validation of each value.
    static const FieldDefs& GetFieldDefs();
};
