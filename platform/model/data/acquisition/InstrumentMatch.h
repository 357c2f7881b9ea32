// Which instrument of a system plays which setup of an instrument method.
#pragma once

#include <framework/core/CString.h>
#include <vector>

struct InstrumentMatch
{
    CString instMethName;
    int setupIndex = 0;
    CString setupTypeName;
    CString instrumentName;
    int number1 = 0;
    int number2 = 0;

    friend bool operator==(const InstrumentMatch&, const InstrumentMatch&) = default;
};

using InstrumentMatches = std::vector<InstrumentMatch>;
