// The definition of a derived 2D channel: a channel computed from other data (a wavelength of PDA data,
// a mass range of MS data, or two channels combined) under a name of its own. A result made on such a
// channel keeps the definition, so the channel can be computed again.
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
};
