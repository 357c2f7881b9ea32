// The positions of a GC's valves: valves 1-4 and valves 5-8, each valve a row when it is reported.
#pragma once

#include "NamedValue.h"

class InstConfigs;
class InstStatuses;

class InstValvesInfo
{
public:
    // Whether any of the instruments reports valve positions (its catalogue type says so).
    static bool HasValvesInfo(const InstConfigs& instruments);
    static constexpr int kValves = 8;

    NamedValues first;  // valves 1-4
    NamedValues second; // valves 5-8

    static InstValvesInfo Extract(const InstStatuses& statuses);
};
