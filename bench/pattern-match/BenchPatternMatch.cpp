// What pattern matching costs: two 20 Hz, 60-minute runs of thirty peaks, the second shifted 0.3 min and
// stretched 2 %; the sweep finds the one in the other, and the alignment of a 4-minute region is fitted
// again after its inner border moved. The summary gives the medians against their goals
// (bench/goals.txt) and how close the sweep came.
#include "SyntheticChromatogram.h"

#include <algorithm>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <processing/core/AlignmentTool.h>
#include <processing/core/PatternSweep.h>
#include <vector>

namespace {

constexpr int kRuns = 15;

kwtest::SyntheticChromatogram run(double shift, double scale)
{
    kwtest::SyntheticChromatogram r;
    r.points = 60 * 1200;
    r.noise = 0.3;
    r.seed = shift == 0.0 ? 1 : 2;
    for (int k = 0; k < 30; ++k)
        r.peaks.push_back(kwtest::AnalyticPeak::gauss(10.0 + double((k * 37) % 90), scale * (3.0 + 1.8 * k) + shift,
                                                      scale * (0.03 + 0.01 * double(k % 4))));
    r.generate();
    return r;
}

struct Runs
{
    kwtest::SyntheticChromatogram reference = run(0.0, 1.0), chrom = run(0.3, 1.02);
};

const Runs& runs()
{
    static const Runs r;
    return r;
}

kw::proc::SweepFit sweep()
{
    kw::proc::SweepFit fit;
    if (kw::proc::calcSweep(runs().reference.trace(), runs().chrom.trace(), {}, {}, fit) != kw::proc::Status::Ok)
        std::abort();
    return fit;
}

void BM_Sweep(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sweep().shift);
}
BENCHMARK(BM_Sweep)->Unit(benchmark::kMillisecond);

template <class F> double medianMs(F&& f)
{
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f(i);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void summarise()
{
    kw::proc::SweepFit fit;
    benchgoals::report("pattern-match.sweep", medianMs([&](int) { fit = sweep(); }), "2 x 72,000 points");
    std::printf("  shift %.4f min (0.3), scale %.5f (1.02)\n", fit.shift, fit.scale);

    kw::proc::AlignmentTool tool;
    if (tool.Init(runs().reference.trace(), runs().chrom.trace(), 20.0, 24.0, fit) != 0)
        std::abort();
    benchgoals::report("pattern-match.inner", medianMs([&](int i) {
                           if (tool.CalcInner(20.5 + 0.01 * i, 23.5, fit) != 0)
                               std::abort();
                       }),
                       "4-minute region of 4,800 points");
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {}, summarise);
}
