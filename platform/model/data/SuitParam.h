// What a processing method asks of system suitability: whether it is computed, how the peak widths are
// measured (choice 1-4 with the heights A and B in percent), the data counts the optional checks need,
// how the baseline noise is found, and a few column figures. The processing engine computes suitability;
// this block only carries the settings. Unset values are the fields' unset values.
#pragma once

#include <base/data/FieldDef.h>
#include <base/data/FieldDefs.h>

class CArchive;

struct SuitParam
{
    // The noise types whose figure comes from the noise-and-drift interval.
    static constexpr int kNoiseFromInterval = 30585;
    static constexpr int kBaselineNoise = 30586;
    static constexpr int kLastNoiseFromDrift = 30589;
    // The heights choice 1 measures widths at: the inflection points and half height.
    static constexpr int kInflectionHeight = 61;
    static constexpr int kHalfHeight = 50;

    int enabled = 0;
    int forUnknowns = 0;                                // the second switch: unknown samples are judged too
    int choice = 0;                                     // 1-4; 0 while none is chosen
    double requiredResolution = FieldDef::kUnsetDouble; // field 29082
    int heightA = FieldDef::kUnsetInt;                  // field 29092
    int heightB = FieldDef::kUnsetInt;                  // field 29095
    int firstCount = FieldDef::kUnsetInt;               // field 29098
    int secondCount = FieldDef::kUnsetInt;              // field 29099
    int thirdCount = FieldDef::kUnsetInt;               // field 29101
    int checkPeakData = 0;                              // first check option
    int checkPointCounts = 0;                           // second check option
    int noiseType = kNoiseFromInterval;                 // field 29094
    int plateCountMethod = 1;                           // field 29100
    double intervalStart = FieldDef::kUnsetDouble;      // field 29090
    double intervalEnd = FieldDef::kUnsetDouble;        // field 29091
    int intervalMode = 1;                               // 1: the noise interval lasts at least 30 s
    double voidTime = FieldDef::kUnsetDouble;           // field 29088
    double columnLength = FieldDef::kUnsetDouble;       // field 29089
    double particleSize = FieldDef::kUnsetDouble;       // field 29087

    static const FieldDefs& GetFieldDefs();

    // Whether the settings need the noise-and-drift figures of the method.
    bool NeedsNoiseAndDrift() const;

    void Serialize(CArchive& ar);

    bool operator==(const SuitParam&) const = default;
};
