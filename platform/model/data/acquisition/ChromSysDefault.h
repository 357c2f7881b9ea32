// Defaults a system applies to the entries queued after them.
#pragma once

#include <framework/core/CString.h>
#include <model/data/GCSyringeSize.h>
#include <model/data/PlateLayouts.h>
#include <model/data/acquisition/MethodCompatibility.h>
#include <vector>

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
    PlateLayouts plateLayouts;
    // The GC syringe settings of the single-injection dialog, as the run preferences hold them.
    bool gcSyringeOption = false;
    bool frontSyringeOption = true;
    bool rearSyringeOption = true;
    int frontSyringeSize = GCSyringe25uL;
    int rearSyringeSize = GCSyringe25uL;
    std::vector<CString> names; // the names the run preferences choose their second text from
    // The method types the connected system accepts; the workstation's own, never sent to the server.
    FilteredMethods filteredMethods;

    // The part every client of a system shares.
    void CopyCommon(const ChromSysDefault& from)
    {
        serviceNode = from.serviceNode;
        acquisitionNode = from.acquisitionNode;
        printer = from.printer;
    }
};
