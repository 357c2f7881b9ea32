// A processing method for 2D (LC) channels: integration, components and their calibration.
#pragma once

#include <model/data/ProcMeth.h>

class ProcMethLC : public ProcMeth
{
    DECLARE_DYNCREATE(ProcMethLC)
};
