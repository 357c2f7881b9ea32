// What making a channel of 3D data costs in review: from 3,000 PDA spectra of 300 wavelengths a single
// wavelength and a four-term formula, from 3,000 MS scans of 400 masses the total-ion trace. The summary
// after the benchmarks gives each median against its goal (bench/goals.txt).
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Chrom3DPDA.h>
#include <random>
#include <vector>

namespace {

// Times Chrom2DDerived::ComputeTrace on random 3D data held in one shared bench object. Each
// benchmark pairs a data block with a ready-made channel definition and sends both through the
// same trace call, which writes into a common output buffer. The summary then measures the same
// three pairs again, taking a median of kRuns for the goal report.
constexpr int kSpectra = 3000;
constexpr int kWavelengths = 300;
constexpr int kScans = 3000;
constexpr int kMasses = 400;
constexpr int kRuns = 25;

// Lays out one evenly spaced axis and a block of rows x columns random values, 900,000 for the PDA
// and 1,200,000 for the MS data. The fixed seed gives the same numbers in every run, so timings
// stay comparable.
template <class Data> void fill(Data& data, int rows, int columns, double start)
{
    data.sampleInterval = 0.01;
    data.wavelengthStart = start;
    data.wavelengthStep = 1.0;
    data.wavelengthCount = columns;
    data.values.resize(std::size_t(rows) * std::size_t(columns));
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> signal(0.0, 1000.0);
    for (double& value : data.values)
        value = signal(random);
}

struct DerivedBench
{
    Chrom3DPDA pda;
    Chrom3DMS ms;
    Chan2DDerived single;
    Chan2DDerived formula;
    Chan2DDerived tic;
    std::vector<double> out;

    DerivedBench()
    {
        pda.channel = "PDA";
        fill(pda, kSpectra, kWavelengths, 200.0);
        ms.channel = "MS";
        fill(ms, kScans, kMasses, 100.0);
        single.name = "PDA 254 nm";
        single.sourceType = Chan2DDerived::kPdaSource;
        single.kind = Chan2DDerived::kSingle;
        single.value = 254.0;
        formula.name = "PDA formula";
        formula.sourceType = Chan2DDerived::kPdaSource;
        formula.kind = Chan2DDerived::kFormula;
        // The four terms reach from 254 to 350, inside the axis fill() gave the PDA data: 200 to
        // 499 in steps of 1.
        formula.formula = "254+0.5*280-300:310-2*350";
        tic = ms.TotalIonDefinition("TIC");
    }
    // Leaves the whole trace in the shared member out, overwriting the previous one, and returns
    // its last value so the benchmark has a result to keep alive. A non-zero status ends the
    // program, so a failed extraction can't be reported as a fast one.
    double trace(const Chrom3D& data, const Chan2DDerived& definition)
    {
        if (Chrom2DDerived::ComputeTrace(data, definition, out) != 0)
            std::abort();
        return out.back();
    }
};

// Built on the first call and then shared. Callers take the reference before their timing loop,
// which keeps the filling of the data out of the figures.
DerivedBench& derivedBench()
{
    static DerivedBench bench;
    return bench;
}

void singleWavelength(benchmark::State& state)
{
    DerivedBench& bench = derivedBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.trace(bench.pda, bench.single));
}
BENCHMARK(singleWavelength)->Unit(benchmark::kMillisecond);

void fourTermFormula(benchmark::State& state)
{
    DerivedBench& bench = derivedBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.trace(bench.pda, bench.formula));
}
BENCHMARK(fourTermFormula)->Unit(benchmark::kMillisecond);

void totalIon(benchmark::State& state)
{
    DerivedBench& bench = derivedBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.trace(bench.ms, bench.tic));
}
BENCHMARK(totalIon)->Unit(benchmark::kMillisecond);

void summary()
{
    DerivedBench& bench = derivedBench();
    const auto median = [&](const Chrom3D& data, const Chan2DDerived& definition) {
        return timing::medianMs(kRuns, [&] { benchmark::DoNotOptimize(bench.trace(data, definition)); });
    };
    std::printf("\n");
    const auto pdaSize = benchgoals::format("%d spectra x %d wavelengths", kSpectra, kWavelengths);
    benchgoals::report("derived-channel.single", median(bench.pda, bench.single), pdaSize);
    benchgoals::report("derived-channel.formula", median(bench.pda, bench.formula), pdaSize);
    benchgoals::report("derived-channel.tic", median(bench.ms, bench.tic),
                       benchgoals::format("%d scans x %d masses", kScans, kMasses));
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {}, summary);
}
