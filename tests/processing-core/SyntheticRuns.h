// Chromatograms of the kinds that have tripped integration before: clusters of overlapping peaks, a step
// of the baseline, and a dip cut into the tail of a large peak. Shared by the core's and the façade's
// tests, so that both look at the same data.
#pragma once

#include "SyntheticChromatogram.h"

namespace kwtest {

enum class Heights
{
    Rising,  // from 30 up to 100
    Falling, // from 100 down to 30
    Mixed,   // 100 and 40 by turns
};

// `count` Gaussians of σ 0.1 min from 3 min on, each neighbour at resolution `resolution`, on a flat
// baseline of 10 at 20 Hz; long enough for the whole cluster and as much baseline after it.
SyntheticChromatogram clusterRun(int count, Heights heights, double resolution, double noise);

// A baseline step from 700 to 1700 at 3 min, a straight ramp of 2 s, with `laterPeaks` peaks of height
// 100 after it, 1.2 min apart from 4.5 min on; 10 minutes at 20 Hz.
SyntheticChromatogram stepRun(int laterPeaks, double noise);

// A tailing peak of height 1000 at 4 min (σ 0.1, τ 0.1 min) on a baseline of 100, and a narrow dip (σ 0.03
// min) of the given area cut into its tail; 10 minutes at 20 Hz. The peak's own area is peaks[0].area.
SyntheticChromatogram tailDipRun(double dipArea, double dipTime, double noise);

} // namespace kwtest
