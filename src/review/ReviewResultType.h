// The type of result a processing method makes for an entry, by the method's processing type.
#pragma once

struct ResultTypeCase
{
    int methodType = 1;
    bool viscometry =
        false; // asked for viscometry, and the entry's result is a GPCV one with a viscometry result
    int derivedFrom3D = 0; // the 3D data type (3 PDA, 4 MS) the stored channel is derived from, else 0
    bool autoTest = false; // the PDA auto-test setting is on
};

// 2 → 8; 4, 5 → 5; 6 → 2, or 6 with viscometry; 7 → 3 on a PDA-derived channel with the auto-test
// setting, else 1; 10 → 4 on an MS-derived channel, else 1; every other type → 1.
int ResultTypeForMethod(const ResultTypeCase& c);
