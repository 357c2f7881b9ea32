// A peak as the review's peak tables show it: the stored peak and the values computed beside it
// (percentages, baseline, noise, suitability figures). A value not computed yet stays unset, so the
// table shows an empty cell rather than a made-up number.
#pragma once

#include <base/data/FieldDefs.h>
#include <iterator>
#include <model/data/ModelFields.h>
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
    // What a light-scattering detector adds to any peak.
    static constexpr ModelFields::Computed kLightScatteringFields[] = {
        {30671, "LS_MW", 0}, {30820, "RG", 2},          {30821, "DNDC", 4},
        {30822, "A2", 6},    {30823, "LS_CONSTANT", 6},
    };
    ModelFields::ComputedValues<std::size(kLightScatteringFields)> lightScattering;
    // The texts of the criteria columns a table added for this peak, one per added field in the order the
    // table laid them out; null while the table shows none. The table owns them.
    const CString* criteriaTexts = nullptr;
    // The fields of this peak's kind: each kind of peak sets its own, so that a legend can tell a field
    // the peak lacks from one whose value is not there.
    const FieldDefs& (*kindFields)() = &PeakFieldRow::GetFieldDefs;

    // Whether a peak of this kind has `field`.
    bool DoesPeakMatch(const FieldDef& field) const;

    // The fields of an LC peak, by the ids the review's layouts name.
    static const FieldDefs& GetFieldDefs();
};
