// What one processing request costs the server: a sample set of 100 injections, each with two channels of
// 72,000 points (20 minutes at 60 Hz) and six peaks, processed with a method set that names a processing
// method for both channels, and the 200 results stored as a new result set. The summary after the
// benchmark gives the median against its goal (bench/goals.txt).
#include "ProcRunner.h"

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
#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ProcSrvReq.h>
#include <model/data/SampleSetDB.h>
#include <random>
#include <vector>

namespace {

// Stores a processing method, a method set and a sample set with synthetic chromatograms in a demo
// lab, then times one request that processes the whole set. The fixture is built once, on first
// use, and keeps the finished request, so a timed pass does no more than hand it to a ProcRunner.
// The benchmark and summary() use the same lab, so the later passes work on a database that
// already holds the result sets of the earlier ones.
constexpr int kInjections = 100;
constexpr int kPoints = 72000;
constexpr double kInterval = 1.0 / 3600.0; // minutes: 60 points a second
constexpr int kRuns = 3;

Chrom2D channelOf(const char* name, std::uint64_t seed)
{
    Chrom2D chrom;
    chrom.channel = name;
    chrom.units = "mAU";
    chrom.sampleInterval = kInterval;
    chrom.values.resize(kPoints);
    std::mt19937_64 random(seed);
    std::normal_distribution<double> noise(0.0, 0.02);
    for (int i = 0; i < kPoints; ++i) {
        const double t = i * kInterval;
        double v = 0.5 + 0.01 * t + noise(random);
        // Apexes fall at 2, 5, 8, 11, 14 and 17 minutes, all inside the 20 minutes that 72,000
        // points at 3,600 a minute cover.
        for (int p = 0; p < 6; ++p) {
            const double dt = (t - (2.0 + 3.0 * p)) / 0.08;
            v += 40.0 * std::exp(-0.5 * dt * dt);
        }
        chrom.values[std::size_t(i)] = v;
    }
    return chrom;
}

struct ProcessingServerBench
{
    DemoLab lab;
    ProcSrvReq request;

    ProcessingServerBench()
    {
        auto method = ProcMeth::Make(1);
        method->SetName("Peaks");
        ProcMethParams params;
        params.intParam.peakWidth = 0.3;
        params.intParam.threshold = 2.0;
        params.intParam.minHeight = 1.0;
        params.Encode(*method);
        MethSet set;
        set.SetName("Both");
        // Everything is tied together by name: the channels must match those given to channelOf()
        // below, "Peaks" the stored method, and "Both" the name put in the request.
        set.lines = {{CString("UV 210"), CString("Peaks")}, {CString("UV 254"), CString("Peaks")}};
        SampleSetDB sampleSet;
        sampleSet.name = "Bench";
        if (method->Store("chem") != 0 || set.Store("chem") != 0 || sampleSet.Store() != 0)
            std::abort();
        for (int i = 0; i < kInjections; ++i) {
            InjectionDB injection;
            injection.sampleSetId = sampleSet.id;
            if (injection.Store() != 0)
                std::abort();
            int c = 0;
            for (const char* name : {"UV 210", "UV 254"}) {
                // Each chromatogram gets its own seed, and so its own noise: injection 0 uses 0
                // and 1, injection 99 uses 198 and 199. The data is therefore the same every time
                // the bench runs.
                Chrom2D chrom = channelOf(name, std::uint64_t(i * 2 + c++));
                // The ids are read after the Store calls of the injection and the sample set, and
                // link the chromatogram to both.
                chrom.injId = injection.id;
                chrom.sampleSetId = sampleSet.id;
                if (chrom.Store() != 0)
                    std::abort();
            }
        }
        request.ids = {sampleSet.id};
        request.objectKind = 18;
        request.process = {true, ProcSrvReq::kMethodSet, CString("Both")};
        request.SetDbInfo(CString("bench"), CString("DEMO"), CString("chem"));
    }

    // A new ProcRunner is made for each call, so its construction is part of the measured time and
    // it carries no state over from the previous pass.
    int run() const { return ProcRunner(lab.location, CString("bench")).Run(request, CString("chem")); }
};

ProcessingServerBench& processingServerBench()
{
    static ProcessingServerBench bench;
    return bench;
}

void BM_ProcessSampleSet(benchmark::State& state)
{
    ProcessingServerBench& bench = processingServerBench();
    for (auto _ : state)
        if (bench.run() != 0)
            state.SkipWithError("the request failed");
}
BENCHMARK(BM_ProcessSampleSet)->Unit(benchmark::kMillisecond)->Iterations(1);

void summary()
{
    ProcessingServerBench& bench = processingServerBench();
    const double median = timing::medianMs(kRuns, [&] {
        if (bench.run() != 0)
            std::abort();
    });
    std::printf("\n");
    benchgoals::report("processing-server", median,
                       benchgoals::format("%d injections x 2 channels x %d points", kInjections, kPoints));
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {}, summary);
}
