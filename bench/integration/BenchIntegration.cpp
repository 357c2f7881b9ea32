// Integration speed on three long synthetic runs, and, with -DBENCH_OPENMS=ON, OpenMS's chromatogram peak
// picker on the same data. After the benchmarks a summary gives both times, their ratio and how many
// true and spurious peaks each engine found.
#include "BenchRun.h"

#include <processing/core/Integrator.h>

#ifdef KW_BENCH_OPENMS
#include "OpenMsPeakPicker.h"
#endif

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

const std::vector<BenchRun>& runs()
{
    static const std::vector<BenchRun> all = {BenchRun::hplcRun(), BenchRun::longChannel(),
                                              BenchRun::manyPeaks()};
    return all;
}

std::vector<double> integrate(const BenchRun& run)
{
    std::vector<kw::proc::Peak> peaks;
    kw::proc::Integrator::integrate(run.chromatogram.trace(), run.params, peaks);
    std::vector<double> apexes;
    for (const kw::proc::Peak& p : peaks)
        apexes.push_back(p.retentionTime);
    return apexes;
}

void integration(benchmark::State& state)
{
    const BenchRun& run = runs()[std::size_t(state.range(0))];
    std::vector<kw::proc::Peak> peaks;
    for (auto _ : state) {
        kw::proc::Integrator::integrate(run.chromatogram.trace(), run.params, peaks);
        benchmark::DoNotOptimize(peaks.data());
    }
    state.SetLabel(run.name);
    state.counters["peaks"] = double(peaks.size());
}
// The first calls in a process fault in fresh memory for the running sums and the peak list, which on a
// virtual machine can cost several times the integration (and decide the figure when a slow call makes
// the benchmark stop after one); the warm-up leaves them out, as the summary's median does.
BENCHMARK(integration)->Arg(0)->Arg(1)->Arg(2)->MinWarmUpTime(1.0)->Unit(benchmark::kMillisecond);

#ifdef KW_BENCH_OPENMS
void openms(benchmark::State& state)
{
    const BenchRun& run = runs()[std::size_t(state.range(0))];
    const OpenMsPeakPicker picker(run.chromatogram.trace(), run.params.peakWidth);
    std::size_t found = 0;
    for (auto _ : state)
        found = picker.pick().size();
    state.SetLabel(run.name);
    state.counters["peaks"] = double(found);
}
BENCHMARK(openms)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
#endif

// Median wall time of repeated calls, in milliseconds, and the result of the last call.
double medianMs(const std::function<std::vector<double>()>& call, std::vector<double>& result, int repeats)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        result = call();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void summary()
{
    std::printf("\n%-30s %-10s %10s %6s %9s\n", "run", "engine", "time ms", "true", "spurious");
    for (const BenchRun& run : runs()) {
        std::vector<double> apexes;
        const double ours = medianMs([&] { return integrate(run); }, apexes, 15);
        const Agreement a = score(run, apexes);
        std::printf("%-30s %-10s %10.2f %3d/%zu %9d\n", run.name.c_str(), "kestrawn", ours, a.truePeaks,
                    run.chromatogram.peaks.size(), a.spuriousPeaks);
#ifdef KW_BENCH_OPENMS
        const OpenMsPeakPicker picker(run.chromatogram.trace(), run.params.peakWidth);
        const double theirs = medianMs([&] { return picker.pick(); }, apexes, 3);
        const Agreement b = score(run, apexes);
        std::printf("%-30s %-10s %10.2f %3d/%zu %9d\n", run.name.c_str(), "openms", theirs, b.truePeaks,
                    run.chromatogram.peaks.size(), b.spuriousPeaks);
        std::printf("%-30s %-10s %10.1fx\n", run.name.c_str(), "ratio", theirs / ours);
#else
        std::printf("%-30s %-10s %10s\n", run.name.c_str(), "openms", "not built (-DBENCH_OPENMS=ON)");
#endif
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}
