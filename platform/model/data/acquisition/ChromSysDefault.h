// Defaults a system applies to the entries queued after them.
#pragma once

#include <framework/core/CString.h>

class ChromSysDefault
{
public:
    int runMode = 0;
    int suitabilityMode = 0;
    int frameValue = 0;
    CString serviceNode;
    CString acquisitionNode;
    CString printer;
    int entryValue = 0;

    // The part every client of a system shares.
    void CopyCommon(const ChromSysDefault& from)
    {
        serviceNode = from.serviceNode;
        acquisitionNode = from.acquisitionNode;
        printer = from.printer;
    }
};
