/*
 * Builds a shared, read-only curve from the channel's start time, sample interval and watched
 * samples.
 */
#include "ChromCurve.h"

#include <model/data/Chrom2D.h>
#include <views/CurveDecimator.h>

std::shared_ptr<const CurveDecimator> ChromCurve(const Chrom2D& chrom)
{
    return std::make_shared<const CurveDecimator>(chrom.startTime, chrom.sampleInterval, chrom.ValuesWatch());
}
