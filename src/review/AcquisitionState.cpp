#include "AcquisitionState.h"

#include <model/data/ChromDB.h>
#include <model/data/ChromStatus.h>

namespace AcquisitionState {

bool IsBeingAcquired(const ChromDB& chrom)
{
    return chrom.status == ChromStatus::kBeingAcquired;
}

bool IsAcquired(const ChromDB& chrom)
{
    return chrom.pointCount > 0 || IsBeingAcquired(chrom);
}

} // namespace AcquisitionState
