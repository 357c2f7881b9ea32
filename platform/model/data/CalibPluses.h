// The entries of the calibration cache, owned by it.
#pragma once

#include <framework/core/MObArray.h>
#include <model/data/CalibPlus.h>

class CalibPluses : public MTypedPtrArray<CalibPlus*>
{
public:
    CalibPluses() : MTypedPtrArray<CalibPlus*>(true) {}

    // Whether an entry from `start` on belongs to the method; its index when asked for.
    bool Find(const ProcMeth* method, int* index = nullptr, int start = 0) const;
};
