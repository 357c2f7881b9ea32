// The definition of a derived 2D channel: a channel computed from other data (a wavelength of PDA data,
// a mass range of MS data, or GPC detector channels aligned and combined) under a name of its own. A result
// made on such a channel keeps the definition, so the channel can be computed again.
#pragma once

#include <framework/core/CString.h>

class Chan2DDerived
{
public:
    CString name;
    CString firstChannel;  // the source channel, or the first of two
    CString secondChannel; // the second source, or ""
    double value = 0.0;    // wavelength (nm) or mass of the extraction
    double width = 0.0;    // band width around it

    // GPC detector channels, combined in time rather than extracted (see processing/core DerivedChannel):
    int sourceKind = -1; // 0 made from 2D channels; -1 unset
    double firstFactor = 1.0;
    double secondFactor = 1.0;
    double timeOffset = 0.0; // minutes the first source lags the concentration detector
    double secondTimeOffset = 0.0;
    int combinationKind = 0; // 2 one source scaled, 5 viscometer bridge, 0 the first source as it is
};
