// The two benchmark chromatograms, with the true peaks they were made from and the integration
// parameters suited to them, and the scoring of a list of found apex times against the truth.
#pragma once

#include "SyntheticChromatogram.h"

#include <cstdint>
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
    // 20 minutes at 20 Hz whose peaks follow each other closely: each at resolution `resolution` to 1.5
    // times that from the one before, S/N 30 to 300.
    static BenchRun busyRun(int peaks, double resolution, std::uint64_t seed);
    // 30 minutes at 20 Hz with resolved peaks of S/N `lowest` to `highest` only.
    static BenchRun noisyRun(int peaks, double lowest, double highest, std::uint64_t seed);

    // S/N as the pharmacopoeias define it, 2H/h, with h the peak-to-peak noise (six standard deviations).
    double signalToNoise(const kwtest::AnalyticPeak& peak) const;
    // Base width (4σ) of the narrowest true peak, minutes.
    double narrowestBaseWidth() const;
};

struct Agreement
{
    int truePeaks = 0;     // found peaks that match a true peak (each true peak at most once)
    int spuriousPeaks = 0; // found peaks that match none
};

// A found apex matches the nearest unmatched true apex within two standard deviations of that peak.
Agreement score(const BenchRun& run, const std::vector<double>& apexTimes);
