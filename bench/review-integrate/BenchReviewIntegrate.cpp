// What integrating in review costs on a 1,000,000-point channel with 200 peaks: the review saves the
// result on Undo, the engine integrates, and the state comes back off the stack; and smoothing the channel
// with either filter over 15 points. "Engine alone" is Proc::Integrate, the program's path: the engine's
// peaks, baselines and codes taken into the result's peak table. bench-integration times the same path
// ("program") on a channel of the same size with six times this one's noise and a drifting baseline; the
// two figures differ by their data, not by what they include. The summary gives each median against its
// goal (bench/goals.txt).
#include <algorithm>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethParams.h>
#include <processing/Proc.h>
#include <random>
#include <review/IntegrationStack.h>
#include <review/RvDatas.h>
#include <vector>

namespace {

constexpr std::size_t kPoints = 1'000'000;
constexpr int kPeaks = 200;
constexpr double kInterval = 1.0 / 6000.0; // minutes: 100 Hz over about 167 minutes
constexpr int kSmoothingWidth = 15;
constexpr int kRuns = 15;

struct IntegrateBench
{
    Chrom2D chrom;
    ProcMeth method;
    RvDatas entries;
    Result* result = new Result;

    IntegrateBench()
    {
        chrom.sampleInterval = kInterval;
        chrom.values.resize(kPoints);
        std::mt19937_64 random(5);
        std::normal_distribution<double> noise(0.0, 0.05);
        const double spacing = double(kPoints) / (kPeaks + 1);
        const double sigma = spacing / 40.0; // samples
        for (std::size_t i = 0; i < kPoints; ++i) {
            const double k = std::round(double(i) / spacing);
            const double d = (double(i) - k * spacing) / sigma;
            const bool inPeak = k >= 1 && k <= kPeaks;
            chrom.values[i] = 5.0 + (inPeak ? 100.0 * std::exp(-0.5 * d * d) : 0.0) + noise(random);
        }
        ProcMethParams params;
        params.intParam.peakWidth = 8.0 * sigma * kInterval;
        params.intParam.threshold = 20.0;
        params.Encode(method);
        auto* entry = new RvData;
        entry->m_pResult = result;
        entry->m_pChromDB = &chrom;
        result->RegisterChrom2D(&chrom);
        entries.Add(entry);
    }

    // The review's integrate: the state before on Undo, the engine, then Undo's state back.
    int integrateWithUndo(IntegrationStack& undo)
    {
        undo.Push(entries[0], 1, 0);
        const int s = Proc::Integrate(chrom, *result, method);
        undo.Pop(0, entries);
        return s;
    }
};

IntegrateBench& integrateBench()
{
    static IntegrateBench bench;
    return bench;
}

void integrateWithUndo(benchmark::State& state)
{
    IntegrationStack undo("Undo");
    for (auto _ : state)
        benchmark::DoNotOptimize(integrateBench().integrateWithUndo(undo));
}
BENCHMARK(integrateWithUndo)->Unit(benchmark::kMillisecond);

void smoothing(benchmark::State& state)
{
    const SmoothAndOffsetParams params{0.0, int(state.range(0)), kSmoothingWidth, 1};
    Chrom2D out;
    for (auto _ : state)
        benchmark::DoNotOptimize(Proc::SmoothAndOffset(integrateBench().chrom, params, out));
}
BENCHMARK(smoothing)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void summary()
{
    IntegrateBench& bench = integrateBench();
    IntegrationStack undo("Undo");
    Result probe;
    if (Proc::Integrate(bench.chrom, probe, bench.method) != 0)
        std::printf("\nthe engine refused the channel\n");
    const double withUndo = timing::medianMs(kRuns, [&] { bench.integrateWithUndo(undo); });
    const double engine = timing::medianMs(kRuns, [&] { Proc::Integrate(bench.chrom, probe, bench.method); });
    std::printf("\n");
    benchgoals::report("review-integrate.with-undo", withUndo,
                       benchgoals::format("%zu points, %zu peaks found; engine alone %.2f ms", kPoints,
                                          probe.peaks.size(), engine));
    for (int kind : {1, 2}) {
        Chrom2D out;
        const SmoothAndOffsetParams params{0.0, kind, kSmoothingWidth, 1};
        const double ms = timing::medianMs(kRuns, [&] { Proc::SmoothAndOffset(bench.chrom, params, out); });
        benchgoals::report(kind == 1 ? "review-integrate.smoothing-1" : "review-integrate.smoothing-2", ms,
                           benchgoals::format("over %d points", kSmoothingWidth));
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {}, summary);
}
