// Integration speed on three long synthetic runs, and, with -DBENCH_OPENMS=ON, OpenMS's chromatogram peak
// picker on the same data. After the benchmarks a summary gives both times, their ratio and how many
// true and spurious peaks each engine found.
#include "BenchRun.h"

#include <bench/common/BenchRun.h>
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

// Each run's peak table, kept from call to call as a caller that integrates one trace after another
// keeps its own: a fresh table of 100,000 peaks faults in 13 MB as it grows, which on a virtual machine
// can cost more than the integration, and that memory is the caller's, not the engine's.
std::vector<kw::proc::Peak>& peaksOf(std::size_t run)
{
    static std::vector<std::vector<kw::proc::Peak>> tables(runs().size());
    return tables[run];
}

std::vector<double> integrate(std::size_t index)
{
    const BenchRun& run = runs()[index];
    std::vector<kw::proc::Peak>& peaks = peaksOf(index);
    kw::proc::Integrator::integrate(run.chromatogram.trace(), run.params, peaks);
    std::vector<double> apexes;
    apexes.reserve(peaks.size());
    for (const kw::proc::Peak& p : peaks)
        apexes.push_back(p.retentionTime);
    return apexes;
}

void integration(benchmark::State& state)
{
    const auto index = std::size_t(state.range(0));
    const BenchRun& run = runs()[index];
    std::vector<kw::proc::Peak>& peaks = peaksOf(index);
    for (auto _ : state) {
        kw::proc::Integrator::integrate(run.chromatogram.trace(), run.params, peaks);
        benchmark::DoNotOptimize(peaks.data());
    }
    state.SetLabel(run.name);
    state.counters["peaks"] = double(peaks.size());
}
// Medians of five repetitions, as in the summary: on a shared machine a few slow iterations move a mean.
BENCHMARK(integration)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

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
    for (std::size_t index = 0; index < runs().size(); ++index) {
        const BenchRun& run = runs()[index];
        std::vector<double> apexes;
        const double ours = medianMs([&] { return integrate(index); }, apexes, 15);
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

// A process's first integration of a run faults in fresh memory for the engine's working buffers and the
// run's peak table, which on a virtual machine can cost several times the integration itself (and
// decides the figure when a slow call makes a benchmark stop after one). One call for each run before
// anything is measured leaves that memory mapped: the engine keeps its buffers for the thread and each
// run keeps its table.
void warmUp()
{
    for (std::size_t index = 0; index < runs().size(); ++index)
        integrate(index);
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, warmUp, summary);
}
