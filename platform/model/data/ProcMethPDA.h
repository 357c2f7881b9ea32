// A processing method for PDA (3D UV) data; it also holds the UV library-search parameters.
#pragma once

#include <model/data/ProcMeth.h>

class ProcMethPDA : public ProcMeth
{
    DECLARE_DYNCREATE(ProcMethPDA)
};
