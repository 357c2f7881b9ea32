// What processing PDA data costs: a run of 3,600 spectra over 300 wavelengths with 8 components, of
// which the method set takes 4 channels (two wavelengths, a band and the maximum plot) and integrates
// them (the processing method is fetched once per run, as the review's run does), and
// subtracting a blank run of the same size. The summary after the benchmark gives each median against its
// goal (bench/goals.txt).
#include <algorithm>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <bench/common/DemoLab.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMethParams.h>
#include <processing/ProcMethodSet.h>
#include <random>
#include <vector>

namespace {

// Builds two synthetic cubes, one with peaks and one of baseline and noise alone, then times two
// operations: turning the first into results through a method set, and registering the second as
// its blank. One PdaBench, made on first use, holds the cubes, the method set and the initialised
// run, and both benchmarks and summary() share it. Because the cube is shared, each blank pass is
// followed by a call with nullptr. A failure in setup or processing aborts, so no figure comes
// from a broken run.
constexpr int kSpectra = 3600;
constexpr int kWavelengths = 300;
constexpr int kComponents = 8;
constexpr double kInterval = 1.0 / 60.0; // minutes: one spectrum a second
constexpr int kRuns = 15;

// Values are laid out spectrum by spectrum: spectrum s at wavelength w sits at s * 300 + w, so
// spectrum 2 at 254 nm (w = 54) is index 654. The fixed seed repeats the same noise from one run
// to the next.
Chrom3DPDA cube(bool withPeaks, std::uint64_t seed)
{
    Chrom3DPDA pda;
    pda.channel = "PDA";
    pda.sampleInterval = kInterval;
    pda.wavelengthStart = 200.0;
    pda.wavelengthStep = 1.0;
    pda.wavelengthCount = kWavelengths;
    pda.values.resize(std::size_t(kSpectra) * kWavelengths);
    pda.pointCount = kSpectra;
    std::mt19937_64 random(seed);
    std::normal_distribution<double> noise(0.0, 0.01);
    for (int s = 0; s < kSpectra; ++s) {
        const double t = s * kInterval;
        for (int w = 0; w < kWavelengths; ++w) {
            const double nm = 200.0 + w;
            double v = 0.2 + 0.001 * nm + noise(random);
            for (int c = 0; withPeaks && c < kComponents; ++c) {
                // The last component, c = 7, has its apex at 50.5 minutes and its maximum at 430
                // nm, inside the 60 minutes and the 200 to 499 nm covered. A tenth component would
                // peak at 63.5 minutes, after the last spectrum.
                const double apex = 5.0 + 6.5 * c;        // minutes
                const double centreNm = 220.0 + 30.0 * c; // each component its own maximum
                const double dt = (t - apex) / 0.15;
                const double dw = (nm - centreNm) / 40.0;
                v += 50.0 * std::exp(-0.5 * dt * dt) * std::exp(-dw * dw);
            }
            pda.values[std::size_t(s) * kWavelengths + std::size_t(w)] = v;
        }
    }
    return pda;
}

struct PdaBench
{
    // Declared first, so the lab exists before the other members and is destroyed after them.
    DemoLab lab;
    Chrom3DPDA pda = cube(true, 3);
    // Another seed gives the blank its own noise over the same baseline, so subtracting it does
    // not leave exact zeros between the peaks.
    Chrom3DPDA blank = cube(false, 4);
    MethSet set;
    ProcMethodSet run;

    PdaBench()
    {
        auto method = ProcMeth::Make(1);
        method->SetName("PDA peaks");
        ProcMethParams params;
        params.intParam.peakWidth = 0.6;
        params.intParam.threshold = 2.0;
        params.intParam.minHeight = 1.0;
        params.Encode(*method);
        if (method->Store("chem") != 0)
            std::abort();
        const struct
        {
            const char* name;
            double nm, width;
        } channels[] = {
            {"PDA 220", 220.0, 0.0}, {"PDA 254", 254.0, 8.0}, {"PDA 280", 280.0, 0.0}, {"Max", 0.0, 0.0}};
        for (const auto& c : channels) {
            auto channel = std::make_unique<Chan2DDerived>();
            channel->name = c.name;
            channel->firstChannel = "PDA";
            channel->value = c.nm;
            channel->width = c.width;
            set.derivedChannels.emplace_back(std::move(channel));
            // The first string must repeat the derived channel's name and the second the name the
            // method was stored under; these strings are all that ties the channel to its method.
            set.secondLines.push_back({c.name, "PDA peaks"});
        }
        if (run.Initialize("chem", "bench") != 0)
            std::abort();
    }

    // The results and channels are local, so freeing them counts in the measured time. The peak
    // total gives the caller a value that depends on the work.
    std::size_t process()
    {
        std::vector<std::unique_ptr<Result>> results;
        std::vector<std::unique_ptr<Chrom2DDerived>> channels;
        if (run.ProcessChrom3D(pda, set, SampleAmounts(), false, nullptr, results, channels) != 0)
            std::abort();
        std::size_t peaks = 0;
        for (const auto& result : results)
            peaks += result->peaks.size();
        return peaks;
    }
};

PdaBench& pdaBench()
{
    static PdaBench bench;
    return bench;
}

void processChrom3D(benchmark::State& state)
{
    PdaBench& bench = pdaBench(); // the database and the data are made outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.process());
}
BENCHMARK(processChrom3D)->Unit(benchmark::kMillisecond);

void blankSubtraction(benchmark::State& state)
{
    PdaBench& bench = pdaBench();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.pda.RegisterBlankSubtractChrom3DPDA(&bench.blank));
        // The pause keeps the nullptr call out of the time, while making every timed pass start
        // again without the blank. It also leaves the shared cube in that state for process().
        state.PauseTiming();
        bench.pda.RegisterBlankSubtractChrom3DPDA(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(blankSubtraction)->Unit(benchmark::kMillisecond);

void summary()
{
    PdaBench& bench = pdaBench();
    const std::size_t peaks = bench.process();
    const double process = timing::medianMs(kRuns, [&] { bench.process(); });
    std::printf("\n");
    benchgoals::report(
        "process-pda", process,
        benchgoals::format("%d spectra x %d wavelengths, %zu peaks", kSpectra, kWavelengths, peaks));
    const double blank = timing::medianMs(
        kRuns, [&] { bench.pda.RegisterBlankSubtractChrom3DPDA(&bench.blank); },
        [&] { bench.pda.RegisterBlankSubtractChrom3DPDA(nullptr); });
    benchgoals::report("process-pda.blank", blank);
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {}, summary);
}
