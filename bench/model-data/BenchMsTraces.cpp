// What taking traces out of MS data costs: 3,600 scans (one a second for an hour) over the nominal masses
// 50 to 1,049, each scan holding 500 ions, give the total-ion trace and ten extracted-ion traces (five
// single masses, five ranges). The summary after the benchmark gives the median against its goal
// (bench/goals.txt).
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <model/data/Chrom3DMS.h>
#include <random>
#include <vector>

namespace {

constexpr int kScans = 3600;
constexpr int kMasses = 1000;
constexpr double kFirstMass = 50.0;
constexpr int kIonsPerScan = 500;
constexpr int kRuns = 15;

Chrom3DMS scans()
{
    Chrom3DMS ms;
    ms.channel = "MS";
    ms.sampleInterval = 1.0 / 60.0;
    ms.wavelengthStart = kFirstMass;
    ms.wavelengthStep = 1.0;
    ms.wavelengthCount = kMasses;
    ms.values.assign(std::size_t(kScans) * kMasses, 0.0);
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> mass(0, kMasses - 1);
    std::exponential_distribution<double> intensity(1.0 / 2000.0);
    for (int s = 0; s < kScans; ++s)
        for (int i = 0; i < kIonsPerScan; ++i)
            ms.values[std::size_t(s) * kMasses + std::size_t(mass(random))] += intensity(random);
    return ms;
}

// The definitions a method set would ask for: the total ion, five single ions and five ranges.
std::vector<Chan2DDerived> traces(const Chrom3DMS& ms)
{
    std::vector<Chan2DDerived> definitions{ms.TotalIonDefinition("TIC")};
    for (int i = 0; i < 10; ++i) {
        Chan2DDerived ion;
        ion.name = CString(QStringLiteral("XIC %1").arg(i));
        ion.firstChannel = ms.channel;
        ion.value = 150.0 + 80.0 * i;
        ion.width = i < 5 ? 0.0 : 10.0;
        definitions.push_back(ion);
    }
    return definitions;
}

struct MsBench
{
    Chrom3DMS ms = scans();
    std::vector<Chan2DDerived> definitions = traces(ms);
    std::vector<double> out;

    double extract()
    {
        double sum = 0.0;
        for (const Chan2DDerived& definition : definitions) {
            if (ms.Extract(definition, out) != 0)
                std::abort();
            sum += out.back();
        }
        return sum;
    }
};

MsBench& msBench()
{
    static MsBench bench;
    return bench;
}

void totalAndExtractedIons(benchmark::State& state)
{
    MsBench& bench = msBench(); // the scans are made outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.extract());
}
BENCHMARK(totalAndExtractedIons)->Unit(benchmark::kMillisecond);

void summary()
{
    MsBench& bench = msBench();
    const double median = timing::medianMs(kRuns, [&] { benchmark::DoNotOptimize(bench.extract()); });
    std::printf("\n");
    benchgoals::report(
        "ms-traces.extract", median,
        benchgoals::format("%d scans x %d masses, %d ions a scan", kScans, kMasses, kIonsPerScan));
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {}, summary);
}
