// What measuring peak purity costs: 200 peaks of a run of 3,000 spectra over 300 wavelengths, each peak
// a compound of its own spectrum, measured as processing does for a PDA result (every peak's spectra
// against its apex, the noise from the spectra before it). The summary gives the median against its goal
// (bench/goals.txt).
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <model/data/Chrom3DPDA.h>
#include <model/data/ResultPDA.h>
#include <processing/Proc.h>
#include <random>

namespace {

constexpr int kSpectra = 3000;
constexpr int kWavelengths = 300;
constexpr int kPeaks = 200;
constexpr double kInterval = 1.0 / 60.0; // minutes: one spectrum a second
constexpr double kFirstApex = 12.0;      // spectra
constexpr double kApexSpacing = 14.9;    // spectra
constexpr double kSigma = 1.0;           // spectra
constexpr int kRuns = 15;

struct PurityBench
{
    Chrom3DPDA pda;
    ResultPDA result;

    PurityBench()
    {
        pda.channel = "PDA";
        pda.sampleInterval = kInterval;
        pda.wavelengthStart = 200.0;
        pda.wavelengthStep = 1.0;
        pda.wavelengthCount = kWavelengths;
        pda.pointCount = kSpectra;
        pda.values.resize(std::size_t(kSpectra) * kWavelengths);
        std::mt19937_64 random(5);
        std::normal_distribution<double> noise(0.0, 0.01);
        for (double& v : pda.values)
            v = 0.1 + noise(random);
        result.resultType = Result::kPdaResultType;
        for (int p = 0; p < kPeaks; ++p)
            addPeak(p);
    }

    // A compound eluting as a Gaussian, its band centre moving along the wavelengths from peak to peak.
    void addPeak(int p)
    {
        const double apex = kFirstApex + kApexSpacing * p;
        const double centreNm = 220.0 + double(p % 40) * 5.0;
        for (int s = int(apex - 6 * kSigma); s <= int(apex + 6 * kSigma); ++s)
            for (int w = 0; w < kWavelengths; ++w) {
                const double dt = (s - apex) / kSigma;
                const double dw = (200.0 + w - centreNm) / 30.0;
                pda.values[std::size_t(s) * kWavelengths + std::size_t(w)] +=
                    20.0 * std::exp(-0.5 * dt * dt) * std::exp(-0.5 * dw * dw);
            }
        Peak peak;
        peak.number = p + 1;
        peak.retentionTime = apex * kInterval;
        peak.startTime = (apex - 3 * kSigma) * kInterval;
        peak.endTime = (apex + 3 * kSigma) * kInterval;
        result.peaks.push_back(peak);
    }

    std::size_t measure()
    {
        if (Proc::CalcPdaPurity(result, pda) != 0)
            std::abort();
        return result.purity.size();
    }
};

PurityBench& purityBench()
{
    static PurityBench bench;
    return bench;
}

void peakPurity(benchmark::State& state)
{
    PurityBench& bench = purityBench(); // the data are made outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.measure());
}
BENCHMARK(peakPurity)->Unit(benchmark::kMillisecond);

void summary()
{
    PurityBench& bench = purityBench();
    bench.measure();
    int pure = 0;
    for (int p = 0; p < kPeaks; ++p)
        if (const ResultPDA::PeakPurity* purity = bench.result.PurityOf(p);
            purity && purity->angle < purity->threshold)
            ++pure;
    const double median = timing::medianMs(kRuns, [&] { bench.measure(); });
    std::printf("\n");
    benchgoals::report("process-pda.purity", median,
                       benchgoals::format("%d peaks of %d spectra x %d wavelengths, %d pure", kPeaks,
                                          kSpectra, kWavelengths, pure));
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {}, summary);
}
