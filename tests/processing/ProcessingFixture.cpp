/*
 * Builds the shared input of the processing tests: a generated three-peak trace, method parameters
 * fitted to it, the method they are encoded into and the channel record the engine integrates. The
 * trace comes first, because the parameters take their threshold from its generated values.
 */
#include "ProcessingFixture.h"

#include <cmath>

namespace proctest {

kwtest::SyntheticChromatogram ThreePeaks(double areaA, double areaB, double areaC, std::uint64_t seed)
{
    kwtest::SyntheticChromatogram s;
    s.points = 9600; // 8 minutes at 20 Hz
    s.offset = 5.0;
    s.drift = 0.5;
    s.noise = 0.02;
    s.seed = seed;
    s.peaks = {{areaA, 2.0, 0.04, 0.0}, {areaB, 4.0, 0.05, 0.0}, {areaC, 6.0, 0.06, 0.0}};
    s.generate();
    return s;
}

ProcMethParams ThreePeakParams(const kwtest::SyntheticChromatogram& trace)
{
    ProcMethParams params;
    params.intParam.peakWidth = 0.25;
    params.intParam.threshold = trace.threshold(0.25);
    params.intParam.minHeight = 1.0;
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        Component c;
        c.name = names[i];
        // i counts from 0, so the times come out as 2, 4 and 6, the apexes that ThreePeaks() gives
        // its peaks.
        c.retentionTime = 2.0 * (i + 1);
        c.windowAbsolute = 0.2;
        params.components.push_back(c);
    }
    params.calib.fitType = CalibParams::kLinear;
    return params;
}

std::unique_ptr<ProcMeth> MethodWith(const ProcMethParams& params, const char* name)
{
    auto method = ProcMeth::Make(1);
    method->SetName(name);
    params.Encode(*method);
    return method;
}

Chrom2D ChromOf(const kwtest::SyntheticChromatogram& trace)
{
    Chrom2D chrom;
    chrom.channel = "UV 254";
    chrom.units = "mAU";
    chrom.startTime = trace.startTime;
    chrom.sampleInterval = trace.interval;
    chrom.values = trace.values;
    chrom.pointCount = qint64(trace.values.size());
    return chrom;
}

} // namespace proctest
