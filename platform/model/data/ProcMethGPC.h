// A processing method for GPC runs: the molecular-weight calibration and the distribution.
#pragma once

#include <model/data/ProcMeth.h>

class ProcMethGPC : public ProcMeth
{
    DECLARE_DYNCREATE(ProcMethGPC)
};
