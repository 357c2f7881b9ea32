// A peak as the review's peak tables show it: the stored peak and the values computed beside it
// (percentages, baseline, noise, suitability figures). A value not computed yet stays unset, so the
// table shows an empty cell rather than a made-up number.
#pragma once

#include <base/data/FieldDefs.h>
#include <model/data/Peak.h>

struct PeakFieldRow : Peak
{
    double percentArea = FieldDef::kUnsetDouble;
    double percentHeight = FieldDef::kUnsetDouble;
    double baselineStart = FieldDef::kUnsetDouble;
    double baselineEnd = FieldDef::kUnsetDouble;
    double baselineSlope = FieldDef::kUnsetDouble;
    double noise = FieldDef::kUnsetDouble;
    double uspResolution = FieldDef::kUnsetDouble;
    double uspTailing = FieldDef::kUnsetDouble;
    double plateCount = FieldDef::kUnsetDouble;
    double capacityFactor = FieldDef::kUnsetDouble;
    double width = FieldDef::kUnsetDouble;
    double response = FieldDef::kUnsetDouble;

    // The fields of an LC peak, by the ids the review's layouts name.
    static const FieldDefs& GetFieldDefs();
};
