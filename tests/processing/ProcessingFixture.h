// A processing method and a chromatogram of three resolved peaks that the processing tests share.
#pragma once

#include <memory>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <tests/processing-core/SyntheticChromatogram.h>

namespace proctest {

// Results keep areas in signal units times seconds; the synthetic traces give theirs over minutes.
constexpr double kSecondsPerMinute = 60.0;

// Peaks at 2, 4 and 6 minutes of the given areas, on a small drifting baseline with light noise.
kwtest::SyntheticChromatogram ThreePeaks(double areaA, double areaB, double areaC, std::uint64_t seed = 3);

// Components "A", "B", "C" at 2, 4 and 6 minutes, linear calibration; integration tuned to the trace.
ProcMethParams ThreePeakParams(const kwtest::SyntheticChromatogram& trace);

std::unique_ptr<ProcMeth> MethodWith(const ProcMethParams& params, const char* name = "Assay");

Chrom2D ChromOf(const kwtest::SyntheticChromatogram& trace);

} // namespace proctest
