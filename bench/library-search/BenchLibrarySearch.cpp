// What a library search costs: a UV spectrum of 301 wavelengths against 10,000 library spectra (smoothed
// and in first derivative, as the heaviest parameters ask), and a mass spectrum of 120 ions against
// 100,000 library spectra of 40 to 200 ions each. The summary gives the medians against their goals
// (bench/goals.txt).
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <processing/core/Search.h>
#include <random>
#include <vector>

namespace {

constexpr int kUvEntries = 10000;
// 200 to 500 in steps of 1, both ends included.
constexpr int kWavelengths = 301;
constexpr int kMsEntries = 100000;
constexpr int kQueryIons = 120;
constexpr int kRuns = 9;

using kw::proc::MsSpectrumSpan;
using kw::proc::Search;
using kw::proc::SearchHit;
using kw::proc::SearchParams;
using kw::proc::UvSpectrumSpan;

// Two bands per spectrum at random wavelengths, the query a noisy copy of one entry.
struct UvBench
{
    std::vector<std::vector<double>> values;
    std::vector<UvSpectrumSpan> library;
    std::vector<double> query;

    UvBench()
    {
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> centre(200.0, 500.0), width(8.0, 40.0), height(0.1, 2.0);
        // Sized once up front; each spectrum is then filled completely before its span goes into
        // the library.
        values.resize(kUvEntries);
        for (auto& v : values) {
            v.assign(kWavelengths, 0.0);
            for (int b = 0; b < 2; ++b) {
                const double c = centre(random), w = width(random), h = height(random);
                // Point i stands for wavelength 200 + i. A band with centre 300, width 20 and
                // height 1 adds 1 at i = 100 and 0.61 at i = 120; the two bands add up where they
                // overlap.
                for (int i = 0; i < kWavelengths; ++i)
                    v[std::size_t(i)] += h * std::exp(-0.5 * std::pow((200.0 + i - c) / w, 2));
            }
            library.push_back({200.0, 1.0, v});
        }
        std::normal_distribution<double> noise(0.0, 1e-3);
        // A copy, so entry 5,000 in the library stays as it was. Scaling by 0.7 means the search
        // has to recognise the shape whatever the height, with noise of 0.001 on top.
        query = values[kUvEntries / 2];
        for (double& v : query)
            v = 0.7 * v + noise(random);
    }

    std::size_t measure()
    {
        SearchParams params;
        params.smoothWidth = 7;
        params.derivative = 1;
        std::vector<SearchHit> hits;
        // The best hit has to be the entry the query was made from, so a fast but wrong search
        // aborts instead of giving a time. The empty test comes before hits[0] is read.
        if (Search(params).searchUv({200.0, 1.0, query}, library, hits) != kw::proc::Status::Ok ||
            hits.empty() || hits[0].entry != kUvEntries / 2)
            std::abort();
        return hits.size();
    }
};

// Random spectra at whole-number masses from 15 to 600, drawn independently, so the ions of a
// spectrum are unsorted and a mass can occur twice. At 120 ions on average the library holds about
// 12 million ions, or some 190 MB of masses and intensities.
struct MsBench
{
    std::vector<std::vector<double>> masses, intensities;
    std::vector<MsSpectrumSpan> library;
    std::vector<double> queryMasses, queryIntensities;

    MsBench()
    {
        std::mt19937_64 random(13);
        std::uniform_int_distribution<int> ions(40, 200), mass(15, 600);
        std::uniform_real_distribution<double> intensity(1.0, 999.0);
        masses.resize(kMsEntries);
        intensities.resize(kMsEntries);
        for (int e = 0; e < kMsEntries; ++e) {
            const int n = ions(random);
            for (int i = 0; i < n; ++i) {
                masses[std::size_t(e)].push_back(mass(random));
                intensities[std::size_t(e)].push_back(intensity(random));
            }
            // Added only once both lists are filled, so that the entry covers all n ions.
            library.push_back({masses[std::size_t(e)], intensities[std::size_t(e)]});
        }
        for (int i = 0; i < kQueryIons; ++i) {
            queryMasses.push_back(mass(random));
            queryIntensities.push_back(intensity(random));
        }
    }

    std::size_t measure(bool reverse)
    {
        SearchParams params;
        params.msReverse = reverse;
        std::vector<SearchHit> hits;
        // Only the status is checked: the query is random too, so no particular entry is bound to
        // come first.
        if (Search(params).searchMs({queryMasses, queryIntensities}, library, hits) != kw::proc::Status::Ok)
            std::abort();
        return hits.size();
    }
};

UvBench& uvBench()
{
    // Built on first use and kept, so the benchmark and the summary search the same library.
    static UvBench bench;
    return bench;
}

MsBench& msBench()
{
    static MsBench bench;
    return bench;
}

void uvSearch(benchmark::State& state)
{
    // Fetched before the loop, because the first call builds the whole library and would otherwise
    // be timed.
    UvBench& bench = uvBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.measure());
}
BENCHMARK(uvSearch)->Unit(benchmark::kMillisecond);

void msSearch(benchmark::State& state)
{
    MsBench& bench = msBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.measure(false));
}
BENCHMARK(msSearch)->Unit(benchmark::kMillisecond);

void summary()
{
    // Both are fetched before timing starts, as a benchmark left out of the run has not built its
    // data yet.
    UvBench& uv = uvBench();
    MsBench& ms = msBench();
    const double uvMedian = timing::medianMs(kRuns, [&] { uv.measure(); });
    const double msMedian = timing::medianMs(kRuns, [&] { ms.measure(false); });
    const double msReverseMedian = timing::medianMs(kRuns, [&] { ms.measure(true); });
    std::printf("\n");
    benchgoals::report("library-search.uv", uvMedian,
                       benchgoals::format("%d spectra of %d wavelengths, smoothed, first derivative",
                                          kUvEntries, kWavelengths));
    benchgoals::report("library-search.ms", msMedian,
                       benchgoals::format("%d spectra of 40-200 ions, forward", kMsEntries));
    // Reverse search is held to the same goal as forward search, hence the same key; it is timed
    // only in this summary.
    benchgoals::report("library-search.ms", msReverseMedian,
                       benchgoals::format("%d spectra of 40-200 ions, reverse", kMsEntries));
}

} // namespace

int main(int argc, char** argv)
{
    // No setup is passed: each data set is built by the first function that asks for it.
    return runBenchmarks(argc, argv, {}, summary);
}
