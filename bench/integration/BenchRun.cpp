/*
 * Builds synthetic chromatograms from known peaks and scores found apex times against those peaks.
 * make() lays out a whole evenly spaced run in one go, while RunShape holds a half-built run that
 * busyRun() and noisyRun() fill peak by peak and close with finish(). Either way the peak list has
 * to be complete before generate(), and the integration parameters are derived from the run
 * afterwards. Each run draws from one seeded generator, so an added or moved draw changes the
 * peaks that follow it.
 */
#include "BenchRun.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Peaks spread evenly over the run with some jitter, heights over two decades (S/N 100 and more with
// S/N = 2H/h, h ≈ 6σ of the noise), some of them tailing; neighbours stay at resolution 1.5 or better.
BenchRun make(const char* name, std::size_t points, double interval, int peaks, std::uint64_t seed)
{
    BenchRun run;
    run.name = name;
    kwtest::SyntheticChromatogram& s = run.chromatogram;
    s.points = points;
    s.interval = interval;
    s.offset = 10.0;
    s.drift = 0.05;
    s.noise = 0.3;
    s.seed = seed;
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double length = double(points) * interval;
    const double spacing = length / double(peaks + 1);
    // The base width of 4σ is at most about a quarter of the spacing: 100 peaks in 60 min give
    // 0.594 / 16 = 0.037 min, while 200 peaks in 166.7 min would give 0.052 and are capped at
    // 0.05.
    run.typicalSigma = std::min(0.05, spacing / 16.0);
    for (int k = 1; k <= peaks; ++k) {
        const double sigma = run.typicalSigma * (0.8 + 0.4 * unit(rng));
        const double tau = unit(rng) < 0.3 ? sigma * unit(rng) : 0.0;
        const double height = 100.0 * std::pow(100.0, unit(rng));
        const double centre = spacing * (double(k) + 0.2 * (unit(rng) - 0.5));
        // Area 1 makes p.height() the height per unit area, so the division below yields the area
        // for the wanted height.
        kwtest::AnalyticPeak p{1.0, centre, sigma, tau};
        p.area = height / p.height();
        s.peaks.push_back(p);
    }
    s.generate();
    run.params.peakWidth = 4.0 * run.typicalSigma;
    run.params.threshold = s.threshold(run.params.peakWidth);
    run.params.minHeight = 20.0 * s.noise;
    return run;
}

// The common settings of the busy and noisy runs: 20 Hz, noise 0.3 on a slightly drifting baseline,
// peaks of σ 0.05 min ± 20 %, three in ten tailing.
struct RunShape
{
    BenchRun run;
    std::mt19937_64 rng;
    std::uniform_real_distribution<double> unit{0.0, 1.0};

    RunShape(const char* name, double minutes, std::uint64_t seed) : rng(seed)
    {
        run.name = name;
        run.typicalSigma = 0.05;
        kwtest::SyntheticChromatogram& s = run.chromatogram;
        // s.interval keeps its default, which has to be 1/1200 min for this count to span the
        // minutes asked for: 20 min give 24,000 points.
        s.points = std::size_t(minutes * 1200.0);
        s.offset = 10.0;
        s.drift = 0.05;
        s.noise = 0.3;
        s.seed = seed;
    }
    double sigma() { return run.typicalSigma * (0.8 + 0.4 * unit(rng)); }
    // A peak of S/N sn: height = sn · 6σ / 2.
    void add(double centre, double sigma, double sn)
    {
        const double tau = unit(rng) < 0.3 ? sigma * unit(rng) : 0.0;
        kwtest::AnalyticPeak p{1.0, centre, sigma, tau};
        p.area = 3.0 * run.chromatogram.noise * sn / p.height();
        run.chromatogram.peaks.push_back(p);
    }
    BenchRun finish()
    {
        kwtest::SyntheticChromatogram& s = run.chromatogram;
        s.generate();
        run.params.peakWidth = 4.0 * run.typicalSigma;
        run.params.threshold = s.threshold(run.params.peakWidth);
        // With noise 0.3 this is 3, the height of a peak of S/N 3.3.
        run.params.minHeight = 10.0 * s.noise;
        return run;
    }
};

} // namespace

BenchRun BenchRun::busyRun(int peaks, double resolution, std::uint64_t seed)
{
    RunShape shape("busy run", 20.0, seed);
    double centre = 2.0, sigma = shape.sigma();
    for (int k = 0; k < peaks; ++k) {
        shape.add(centre, sigma, 30.0 * std::pow(10.0, shape.unit(shape.rng)));
        // Rs = Δt / 2(σ1 + σ2) for base widths of 4σ.
        const double next = shape.sigma();
        // Two peaks of σ 0.05 at resolution 1.5 land 0.3 to 0.45 min apart. The loop does not
        // check the end of the run, so the caller picks a peak count and resolution that fit 20
        // min.
        centre += resolution * (1.0 + 0.5 * shape.unit(shape.rng)) * 2.0 * (sigma + next);
        sigma = next;
    }
    return shape.finish();
}

BenchRun BenchRun::noisyRun(int peaks, double lowest, double highest, std::uint64_t seed)
{
    RunShape shape("noisy run", 30.0, seed);
    // The peaks share minutes 1 to 29, which leaves baseline at both ends.
    const double spacing = 28.0 / double(peaks);
    for (int k = 0; k < peaks; ++k)
        shape.add(1.0 + spacing * (double(k) + 0.5 + 0.2 * (shape.unit(shape.rng) - 0.5)), shape.sigma(),
                  lowest + (highest - lowest) * shape.unit(shape.rng));
    return shape.finish();
}

double BenchRun::signalToNoise(const kwtest::AnalyticPeak& peak) const
{
    return 2.0 * peak.height() / (6.0 * chromatogram.noise);
}

double BenchRun::narrowestBaseWidth() const
{
    // Stays infinite for a run without peaks; tailing is not counted in the width.
    double sigma = INFINITY;
    for (const kwtest::AnalyticPeak& p : chromatogram.peaks)
        sigma = std::min(sigma, p.sigma);
    return 4.0 * sigma;
}

BenchRun BenchRun::hplcRun()
{
    return make("60 min at 20 Hz, 100 peaks", 72000, 1.0 / 1200.0, 100, 7);
}

BenchRun BenchRun::longChannel()
{
    return make("1,000,000 points, 200 peaks", 1000000, 1.0 / 6000.0, 200, 8);
}

BenchRun BenchRun::manyPeaks()
{
    return make("4,000,000 points, 100,000 peaks", 4000000, 1.0 / 6000.0, 100000, 9);
}

Agreement score(const BenchRun& run, const std::vector<double>& apexTimes)
{
    // True apexes in time order, so that each found apex looks only at those within reach.
    const auto& truth = run.chromatogram.peaks;
    std::vector<std::pair<double, double>> apexes; // time, match radius
    double widest = 0.0;
    for (const kwtest::AnalyticPeak& p : truth) {
        apexes.emplace_back(p.apexTime(), 2.0 * p.sigma);
        widest = std::max(widest, 2.0 * p.sigma);
    }
    std::sort(apexes.begin(), apexes.end());
    std::vector<bool> taken(truth.size(), false);
    Agreement a;
    for (double t : apexTimes) {
        std::ptrdiff_t best = -1;
        // No match radius exceeds widest, so an apex before t - widest cannot match. The 0.0 sorts
        // ahead of a real radius, which keeps an apex lying exactly on the bound.
        auto k = std::size_t(std::lower_bound(apexes.begin(), apexes.end(), std::pair{t - widest, 0.0}) -
                             apexes.begin());
        for (; k < apexes.size() && apexes[k].first <= t + widest; ++k) {
            const double d = std::abs(t - apexes[k].first);
            // A taken apex is passed over, so a second find on the same peak is spurious unless
            // another free apex is in reach. At equal distance the earlier one stays.
            if (!taken[k] && d <= apexes[k].second &&
                (best < 0 || d < std::abs(t - apexes[std::size_t(best)].first)))
                best = std::ptrdiff_t(k);
        }
        if (best >= 0) {
            taken[std::size_t(best)] = true;
            ++a.truePeaks;
        } else {
            ++a.spuriousPeaks;
        }
    }
    return a;
}
