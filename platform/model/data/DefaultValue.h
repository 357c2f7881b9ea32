// An amount a component is expected to have when a sample names none: what page and sample set take for
// its amount until someone types another. The second value goes with it (a dilution, a response).
#pragma once

#include <base/data/FieldDef.h>
#include <framework/core/CString.h>
#include <vector>

class CArchive;

struct DefaultValue
{
    CString name;
    double value = FieldDef::kUnsetDouble;
    double secondValue = FieldDef::kUnsetDouble;

    void Serialize(CArchive& ar);
    bool operator==(const DefaultValue&) const = default;
};

using DefaultValues = std::vector<DefaultValue>;
