// What processing one injection costs the review: an unknown with four stored channels of 72,000 points
// (60 minutes at 20 Hz), each with twelve calibrated components and a few unnamed impurities, processed
// with a method set that names one processing method for all four channels; every channel is read from
// the database, integrated and quantitated against its own three-level calibration. The summary after the
// benchmark gives the median against its goal (bench/goals.txt).
#include <algorithm>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <bench/common/DemoLab.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <model/data/Calib.h>
#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <model/data/SampleSetDB.h>
#include <processing/ProcMethodSet.h>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 72000;
constexpr double kInterval = 1.0 / 1200.0; // minutes: 20 points a second
constexpr int kComponents = 12;
constexpr double kVolume = 10.0; // µL
constexpr double kUnknownConcentration = 3.0;
constexpr int kRuns = 15;
const char* const kChannels[] = {"UV 210", "UV 230", "UV 254", "UV 280"};

double retentionOf(int component)
{
    return 3.0 + 4.5 * component; // minutes: 3 to 52.5
}

// Response per injected amount, different for each component on each channel.
double factorOf(int channel, int component)
{
    return 0.4 + 0.15 * ((channel * 5 + component * 3) % 7);
}

// One channel of an injection of the components at `concentration` each: Gaussian peaks widening with
// retention, three unnamed impurities, a drifting baseline and detector noise.
Chrom2D channelOf(int channel, double concentration, std::uint64_t seed)
{
    Chrom2D chrom;
    chrom.channel = kChannels[channel];
    chrom.units = "mAU";
    chrom.sampleInterval = kInterval;
    chrom.values.resize(kPoints);
    chrom.pointCount = kPoints;
    struct Shape
    {
        double area, apex, sigma;
    };
    std::vector<Shape> shapes;
    for (int k = 0; k < kComponents; ++k)
        shapes.push_back(
            {factorOf(channel, k) * concentration * kVolume, retentionOf(k), 0.03 + 0.001 * retentionOf(k)});
    for (double apex : {5.2, 24.1, 44.6})
        shapes.push_back({1.5, apex, 0.04});
    std::mt19937_64 random(seed);
    std::normal_distribution<double> noise(0.0, 0.02);
    for (int i = 0; i < kPoints; ++i) {
        const double t = i * kInterval;
        double v = 1.0 + 0.02 * t + noise(random);
        for (const Shape& s : shapes) {
            const double z = (t - s.apex) / s.sigma;
            if (std::abs(z) < 8.0)
                v += s.area / (s.sigma * std::sqrt(2.0 * M_PI)) * std::exp(-0.5 * z * z);
        }
        chrom.values[std::size_t(i)] = v;
    }
    return chrom;
}

CString componentName(int component)
{
    CString name;
    name.Format("C%d", component + 1);
    return name;
}

SampleAmounts standardOf(double concentration)
{
    SampleAmounts sample;
    sample.injectionVolume = kVolume;
    for (int k = 0; k < kComponents; ++k)
        sample.concentrations.emplace_back(componentName(k), concentration);
    return sample;
}

struct InjectionBench
{
    DemoLab lab;
    quint32 injectionId = 0;
    MethSet set;
    std::map<std::string, Calib> calibrations; // by channel
    SampleAmounts unknown;
    ProcMethodSet run;

    InjectionBench()
    {
        auto method = ProcMeth::Make(1);
        method->SetName("Assay");
        ProcMethParams params;
        params.intParam.peakWidth = 0.3;
        params.intParam.threshold = 2.0;
        params.intParam.minHeight = 1.0;
        for (int k = 0; k < kComponents; ++k) {
            Component c;
            c.name = componentName(k);
            c.retentionTime = retentionOf(k);
            c.windowAbsolute = 0.2;
            params.components.push_back(c);
        }
        params.calib.fitType = CalibParams::kLinear;
        params.Encode(*method);
        if (method->Store("chem") != 0 || run.Initialize("chem", "bench") != 0)
            std::abort();

        // Each channel's calibration from standards at three levels, as the review builds it.
        std::uint64_t seed = 100;
        for (int c = 0; c < 4; ++c) {
            Calib& calib = calibrations[kChannels[c]];
            calib.procMethName = "Assay";
            calib.channel = kChannels[c];
            for (double level : {0.5, 2.0, 8.0}) {
                std::unique_ptr<Result> result;
                if (run.ProcessChannel(channelOf(c, level, ++seed), *method, standardOf(level), true, &calib,
                                       result) != 0)
                    std::abort();
            }
        }

        SampleSetDB sampleSet;
        sampleSet.name = "Bench";
        if (sampleSet.Store() != 0)
            std::abort();
        InjectionDB injection;
        injection.sampleSetId = sampleSet.id;
        injection.volume = kVolume;
        if (injection.Store() != 0)
            std::abort();
        injectionId = injection.id;
        for (int c = 0; c < 4; ++c) {
            Chrom2D chrom = channelOf(c, kUnknownConcentration, ++seed);
            chrom.injId = injection.id;
            chrom.sampleSetId = sampleSet.id;
            if (chrom.Store() != 0)
                std::abort();
            set.lines.push_back({CString(kChannels[c]), CString("Assay")});
        }
        unknown.injectionVolume = kVolume;
    }

    std::vector<std::unique_ptr<Result>> process()
    {
        std::vector<std::unique_ptr<Result>> results;
        const auto calibFor = [this](const ProcMeth&, const Chrom2D& chrom) -> Calib* {
            auto it = calibrations.find(chrom.channel.str());
            return it == calibrations.end() ? nullptr : &it->second;
        };
        if (run.ProcessInjection(injectionId, set, unknown, false, calibFor, results) != 0 ||
            results.size() != 4)
            std::abort();
        return results;
    }
};

InjectionBench& injectionBench()
{
    static InjectionBench bench;
    return bench;
}

void processInjection(benchmark::State& state)
{
    InjectionBench& bench = injectionBench(); // the database and the calibrations are made outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.process());
}
BENCHMARK(processInjection)->Unit(benchmark::kMillisecond);

void summary()
{
    InjectionBench& bench = injectionBench();
    // Every component was injected at 3.0 x 10 µL: the amounts say whether quantitation ran and held.
    std::size_t peaks = 0, quantitated = 0;
    double worst = 0.0;
    for (const auto& result : bench.process())
        for (const Peak& p : result->peaks) {
            ++peaks;
            if (!std::isfinite(p.amount))
                continue;
            ++quantitated;
            worst = std::max(worst, std::abs(p.amount / (kUnknownConcentration * kVolume) - 1.0));
        }
    const double median = timing::medianMs(kRuns, [&] { bench.process(); });
    std::printf("\n");
    benchgoals::report(
        "process-injection", median,
        benchgoals::format("4 channels x %d points, %zu peaks of which %zu quantitated, amounts "
                           "within %.2f %%",
                           kPoints, peaks, quantitated, 100.0 * worst));
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {}, summary);
}
