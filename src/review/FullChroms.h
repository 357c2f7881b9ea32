// The review's table rows (2D channels or 3D data), owned by the list.
#pragma once

#include "FullChrom.h"

#include <framework/core/MObArray.h>
#include <model/data/ModelDb.h>

class FullChroms : public MTypedPtrArray<FullChrom*>
{
public:
    FullChroms() : MTypedPtrArray<FullChrom*>(true) {}

    // The first row from `start` whose chromatogram is that object, or has that id.
    bool FindChrom(const ChromDB* chrom, int* index = nullptr, int start = 0) const;
    bool FindChromId(quint32 id, int* index = nullptr, int start = 0) const;
};
