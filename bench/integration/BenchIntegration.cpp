// Integration speed on three long synthetic runs, and, with -DBENCH_OPENMS=ON, OpenMS's chromatogram peak
// picker on the same data. After the benchmarks a summary gives both times, their ratio and how many
// true and spurious peaks each engine found, and the two long runs' figures against their goals
// (bench/goals.txt).
//
// What the engine's figure includes: detection, baselines (with skims), drop lines, each peak's area,
// height, width and codes, into a peak table the caller keeps. The program integrates through
// Proc::Integrate, which adds the component identification and the copy into the result's peak table;
// the line "program" measures that path on the same run, so the two can be compared with each other and
// with bench-review-integrate's (whose channel is almost free of noise and so finds fewer candidates).
#include "BenchRun.h"

#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <model/data/Result.h>
#include <processing/Proc.h>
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

// The program's path on a run: the channel and a processing method with the run's integration settings
// as the review and the processing server hand them to Proc::Integrate.
struct ProgramRun
{
    Chrom2D chrom;
    ProcMeth method;

    explicit ProgramRun(const BenchRun& run)
    {
        const kw::proc::Trace trace = run.chromatogram.trace();
        chrom.startTime = trace.startTime;
        chrom.sampleInterval = trace.interval;
        chrom.values.assign(trace.values.begin(), trace.values.end());
        ProcMethParams params;
        params.intParam.peakWidth = run.params.peakWidth;
        params.intParam.threshold = run.params.threshold;
        params.intParam.minArea = run.params.minArea * 60.0; // the method keeps areas per second
        params.intParam.minHeight = run.params.minHeight;
        params.Encode(method);
    }

    std::size_t integrate() const
    {
        Result result;
        if (Proc::Integrate(chrom, result, method) != 0)
            std::abort();
        return result.peaks.size();
    }
};

void summary()
{
    struct GoalFigure
    {
        const char* key;
        double ms;
        std::string detail;
    };
    std::vector<GoalFigure> goalFigures;
    std::printf("\n%-30s %-10s %10s %6s %9s\n", "run", "engine", "time ms", "true", "spurious");
    for (std::size_t index = 0; index < runs().size(); ++index) {
        const BenchRun& run = runs()[index];
        std::vector<double> apexes;
        const double ours = medianMs([&] { return integrate(index); }, apexes, 15);
        const Agreement a = score(run, apexes);
        std::printf("%-30s %-10s %10.2f %3d/%zu %9d\n", run.name.c_str(), "kestrawn", ours, a.truePeaks,
                    run.chromatogram.peaks.size(), a.spuriousPeaks);
        const ProgramRun program(run);
        std::size_t found = 0;
        const double programMs = timing::medianMs(15, [&] { found = program.integrate(); });
        std::printf("%-30s %-10s %10.2f %6zu\n", run.name.c_str(), "program", programMs, found);
        if (index > 0)
            goalFigures.push_back({index == 1 ? "integration.one-million" : "integration.many-peaks", ours,
                                   benchgoals::format("through Proc::Integrate %.2f ms", programMs)});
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
    std::printf("\n");
    for (const GoalFigure& figure : goalFigures)
        benchgoals::report(figure.key, figure.ms, figure.detail);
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
