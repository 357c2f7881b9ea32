// A processing method for MS data; it also holds the MS library-search parameters.
#pragma once

#include <model/data/ProcMeth.h>

class ProcMethMS : public ProcMeth
{
    DECLARE_DYNCREATE(ProcMethMS)

public:
    std::unique_ptr<ProcMeth> Clone() const override { return std::make_unique<ProcMethMS>(*this); }
};
