// A library hit of a UV spectrum as the match table shows it: the library spectrum and how well it
// matches.
#pragma once

#include <iterator>
#include <model/data/ModelFields.h>

struct UVMatch
{
    CString library;
    CString name;
    // The library spectrum matched, and the factor by which it exceeds the query (0: not known), so
    // that a view can lay it over the query.
    quint32 libraryId = 0;
    quint32 entryId = 0;
    double scale = 0.0;

    static constexpr ModelFields::Computed kFields[] = {
        {31570, "HIT", 0},
        {31571, "MATCH_ANGLE", 3},
        {31572, "MATCH_THRESHOLD", 3},
        {31573, "LAMBDA_MAX", 1},
    };
    ModelFields::ComputedValues<std::size(kFields)> computed;

    static const FieldDefs& GetFieldDefs();
};
