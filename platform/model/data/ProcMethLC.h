// A processing method for 2D (LC) channels: integration, components and their calibration.
#pragma once

#include <model/data/ProcMeth.h>

class ProcMethLC : public ProcMeth
{
    DECLARE_DYNCREATE(ProcMethLC)

public:
    std::unique_ptr<ProcMeth> Clone() const override { return std::make_unique<ProcMethLC>(*this); }
};
