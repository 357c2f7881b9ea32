/*
 * Evaluates analytic peaks at a given time and samples them onto an even grid. generate() has to
 * run first: it fills clean with baseline plus peaks and values with the same plus noise, and
 * cleanArea() and chordArea() integrate clean as it then stands. threshold() works from the
 * settings alone and needs no samples.
 */
#include "SyntheticChromatogram.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace kwtest {

AnalyticPeak AnalyticPeak::gauss(double height, double centre, double sigma)
{
    return {height * sigma * std::sqrt(2.0 * M_PI), centre, sigma, 0.0};
}

AnalyticPeak AnalyticPeak::tailing(double height, double centre, double sigma, double tau)
{
    AnalyticPeak p{1.0, centre, sigma, tau};
    p.area = height / p.height();
    return p;
}

double AnalyticPeak::valueAt(double t) const
{
    const double z = (t - centre) / sigma;
    if (tau <= 0.0)
        return area / (sigma * std::sqrt(2.0 * M_PI)) * std::exp(-0.5 * z * z);
    const double r = sigma / tau;
    // 0.5·r² − z·r equals x² − 0.5·z², which is why the branch for large x can replace the growing
    // exponential by erfcx times a plain Gaussian.
    const double x = (r - z) / std::sqrt(2.0);
    if (x < 5.0)
        return area / (2.0 * tau) * std::exp(0.5 * r * r - z * r) * std::erfc(x);
    // exp(x²)·erfc(x) by its asymptotic series, so that neither factor overflows.
    const double erfcx = 1.0 / (x * std::sqrt(M_PI)) * (1.0 - 0.5 / (x * x) + 0.75 / (x * x * x * x));
    return area / (2.0 * tau) * std::exp(-0.5 * z * z) * erfcx;
}

double AnalyticPeak::apexTime() const
{
    if (tau <= 0.0)
        return centre;
    double lo = centre - sigma, hi = centre + 3.0 * sigma;
    for (int i = 0; i < 200; ++i) { // golden-section search on the single maximum
        const double a = hi - 0.618033988749895 * (hi - lo), b = lo + 0.618033988749895 * (hi - lo);
        (valueAt(a) < valueAt(b) ? lo : hi) = valueAt(a) < valueAt(b) ? a : b;
    }
    return 0.5 * (lo + hi);
}

void SyntheticChromatogram::generate()
{
    clean.assign(points, 0.0);
    values.assign(points, 0.0);
    for (std::size_t k = 0; k < points; ++k)
        clean[k] = baselineAt(time(k));
    // Each peak only over the samples it reaches, so that a run of many peaks costs its length and not
    // its length times its peaks.
    for (const AnalyticPeak& p : peaks) {
        // Over 40 tau the exponential tail falls by e^-40, about 4e-18, so the cut leaves no
        // visible step.
        const double reach = 12.0 * p.sigma + 40.0 * p.tau;
        const double first = std::max(0.0, std::floor((p.centre - reach - startTime) / interval));
        const double last =
            std::min(double(points), std::ceil((p.centre + reach - startTime) / interval) + 1.0);
        // Compared as double, since last is negative for a peak well before the run and would not
        // survive a cast to size_t.
        for (std::size_t k = std::size_t(first); double(k) < last; ++k)
            if (const double t = time(k); std::abs(t - p.centre) < reach)
                clean[k] += p.valueAt(t);
    }
    // Seeded anew on each call and drawn even when noise is 0: the same seed gives the same
    // pattern, scaled by noise.
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    for (std::size_t k = 0; k < points; ++k)
        values[k] = clean[k] + noise * gauss(rng);
}

double SyntheticChromatogram::cleanArea(std::size_t from, std::size_t to) const
{
    // Sample `to` is read as well, so `to` must stay below points.
    double sum = 0.0;
    for (std::size_t k = from; k < to; ++k)
        sum += (clean[k] - baselineAt(time(k))) + (clean[k + 1] - baselineAt(time(k + 1)));
    return 0.5 * sum * interval;
}

double SyntheticChromatogram::chordArea(std::size_t from, std::size_t to) const
{
    auto above = [&](std::size_t k) {
        return clean[k] - (clean[from] + (clean[to] - clean[from]) * double(k - from) / double(to - from));
    };
    double sum = 0.0;
    for (std::size_t k = from; k < to; ++k)
        sum += above(k) + above(k + 1);
    return 0.5 * sum * interval;
}

double SyntheticChromatogram::threshold(double peakWidth, double factor) const
{
    // A width of 0.2 min at 1200 samples per minute gives 240 / 8 = 30, a mean over 61 samples;
    // noise 0.5, drift 1 and factor 6 then lead to about 12.9.
    const double half = std::max(1.0, std::round(peakWidth / interval / 8.0));
    const double meanNoise = noise / std::sqrt(2.0 * half + 1.0);
    // Twice the drift, so that a noise-free drifting baseline does not sit on the threshold.
    return factor * std::sqrt(2.0) * meanNoise / (2.0 * half * interval) + 2.0 * std::abs(drift);
}

} // namespace kwtest
