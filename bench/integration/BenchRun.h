// The two benchmark chromatograms, with the true peaks they were made from and the integration
// parameters suited to them, and the scoring of a list of found apex times against the truth.
#pragma once

#include "SyntheticChromatogram.h"

#include <processing/core/IntegrationParams.h>
#include <string>
#include <vector>

struct BenchRun
{
    std::string name;
    kwtest::SyntheticChromatogram chromatogram;
    kw::proc::IntegrationParams params;
    double typicalSigma = 0.0; // minutes

    // 60 minutes at 20 Hz with 100 peaks, 1,000,000 points at 100 Hz with 200 peaks, and 4,000,000
    // points at 100 Hz with 100,000 narrow peaks (a cost per peak shows there).
    static BenchRun hplcRun();
    static BenchRun longChannel();
    static BenchRun manyPeaks();
};

struct Agreement
{
    int truePeaks = 0;     // found peaks that match a true peak (each true peak at most once)
    int spuriousPeaks = 0; // found peaks that match none
};

// A found apex matches the nearest unmatched true apex within two standard deviations of that peak.
Agreement score(const BenchRun& run, const std::vector<double>& apexTimes);
