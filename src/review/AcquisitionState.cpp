#include "AcquisitionState.h"

#include <model/data/ChromDB.h>

namespace AcquisitionState {

namespace {

// The row statuses the acquisition server writes.
constexpr int kBeingAcquired = 1;
constexpr int kBrokenOff = 3;

} // namespace

bool IsBeingAcquired(const ChromDB& chrom)
{
    return chrom.status == kBeingAcquired;
}

bool IsBrokenOff(const ChromDB& chrom)
{
    return chrom.status == kBrokenOff;
}

bool IsAcquired(const ChromDB& chrom)
{
    return chrom.pointCount > 0 || IsBeingAcquired(chrom);
}

} // namespace AcquisitionState
