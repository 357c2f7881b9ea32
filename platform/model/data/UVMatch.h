// A library hit of a UV spectrum as the match table shows it: the library spectrum and how well it
// matches.
#pragma once

#include <iterator>
#include <model/data/ModelFields.h>

struct UVMatch
{
    CString library;
    CString name;

    static constexpr ModelFields::Computed kFields[] = {
        {31570, "HIT", 0},
        {31571, "MATCH_ANGLE", 3},
        {31572, "MATCH_THRESHOLD", 3},
        {31573, "LAMBDA_MAX", 1},
    };
    ModelFields::ComputedValues<std::size(kFields)> computed;

    static const FieldDefs& GetFieldDefs();
};
