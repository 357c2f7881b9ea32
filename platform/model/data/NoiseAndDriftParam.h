// Whether a processing method measures baseline noise and drift, and over which stretch of the run
// (minutes); the stretch must last at least `minimumSeconds`.
#pragma once

#include <base/data/FieldDef.h>
#include <base/data/FieldDefs.h>

class CArchive;

struct NoiseAndDriftParam
{
    int enabled = 0;
    double start = FieldDef::kUnsetDouble;          // field 29033
    double end = FieldDef::kUnsetDouble;            // field 29034
    double minimumSeconds = FieldDef::kUnsetDouble; // field 29035

    static const FieldDefs& GetFieldDefs();

    void Serialize(CArchive& ar);

    bool operator==(const NoiseAndDriftParam&) const = default;
};
