// Chromatograms made from analytic peaks (Gaussian and exponentially modified Gaussian) on a straight,
// drifting baseline with seeded Gaussian noise, and the exact areas, apexes and heights to check against.
#pragma once

#include <cstdint>
#include <processing/core/Trace.h>
#include <vector>

namespace kwtest {

struct AnalyticPeak
{
    double area = 1.0;
    double centre = 1.0; // Gaussian centre (the apex only when tau is 0)
    double sigma = 0.05;
    double tau = 0.0; // exponential tail time constant; 0 for a Gaussian

    double valueAt(double t) const;
    double apexTime() const; // numerically for tailing peaks
    double height() const { return valueAt(apexTime()); }

    // Peaks of a wanted height: a Gaussian's area is height·σ·√(2π); a tailing peak is scaled.
    static AnalyticPeak gauss(double height, double centre, double sigma);
    static AnalyticPeak tailing(double height, double centre, double sigma, double tau);
};

struct SyntheticChromatogram
{
    double startTime = 0.0;
    double interval = 1.0 / 1200.0; // 20 Hz in minutes
    std::size_t points = 0;
    double offset = 0.0; // baseline at startTime
    double drift = 0.0;  // baseline slope, signal per minute
    double noise = 0.0;  // standard deviation of the added noise
    std::uint64_t seed = 1;
    std::vector<AnalyticPeak> peaks;

    std::vector<double> clean;  // peaks and baseline, no noise
    std::vector<double> values; // with noise

    void generate();
    kw::proc::Trace trace() const { return {startTime, interval, values}; }
    kw::proc::Trace cleanTrace() const { return {startTime, interval, clean}; }
    double time(std::size_t k) const { return startTime + double(k) * interval; }
    double baselineAt(double t) const { return offset + drift * (t - startTime); }
    // Integral of clean − true baseline over [from, to] (trapezoids on the sample grid).
    double cleanArea(std::size_t from, std::size_t to) const;
    // Integral of clean − the chord through clean at from and to: the area a baseline drawn on the
    // signal at those samples leaves.
    double chordArea(std::size_t from, std::size_t to) const;
    // The slope threshold a few times above the slope noise that detection sees for this peak width.
    double threshold(double peakWidth, double factor = 6.0) const;
};

} // namespace kwtest
