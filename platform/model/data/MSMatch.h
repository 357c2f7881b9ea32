// A library hit of a mass spectrum as the match table shows it: the library compound and how well it
// matches.
#pragma once

#include <iterator>
#include <model/data/ModelFields.h>

struct MSMatch
{
    CString library;
    CString compound;
    // The library spectrum matched.
    quint32 libraryId = 0;
    quint32 entryId = 0;

    static constexpr int kMatchField = 31581;
    static constexpr int kReverseMatchField = 31586;
    static constexpr ModelFields::Computed kFields[] = {
        {31580, "HIT", 0},
        {kMatchField, "MATCH", 0},
        {kReverseMatchField, "REVERSE_MATCH", 0},
        {31587, "PROBABILITY", 2},
    };
    ModelFields::ComputedValues<std::size(kFields)> computed;

    static const FieldDefs& GetFieldDefs();
};
