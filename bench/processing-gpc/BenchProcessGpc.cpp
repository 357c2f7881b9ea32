// What GPC processing costs: one injection of 72,000 points per channel (a refractive-index
// concentration channel, a single-capillary viscometer and a three-angle light-scattering detector)
// processed into its distribution, viscometry and light-scattering results. The summary after the
// benchmark gives the median against its goal (bench/goals.txt) and how far the results lie from the
// simulated polymer.
#include "PolymerRun.h"

#include <algorithm>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>
#include <processing/ProcGpc.h>
#include <vector>

namespace {

// Simulates one polymer injection as five detector channels and times ProcGpc::Process on them.
// The bench object owns the channels, definitions, calibration and method, while the inputs handed
// to processing only point at them. The benchmark and the summary share that object and give each
// run a new result. The summary also compares the last result with the values the simulation
// started from, so a fast but wrong calculation shows up.
constexpr int kPoints = 72000;
constexpr int kRuns = 15;
const double kAnglesDeg[] = {45.0, 90.0, 135.0};

// Brings a simulated signal to exactly kPoints values: a longer one is cut, a shorter one is
// padded with its last value so it ends level, and an empty one becomes all zeros. The start time
// and interval come from run, so its interval has to be set before the first channel is made.
std::unique_ptr<Chrom2D> benchChannel(const PolymerRun& run, const char* name, std::vector<double> values)
{
    auto chrom = std::make_unique<Chrom2D>();
    chrom->channel = name;
    chrom->startTime = run.startMin;
    chrom->sampleInterval = run.intervalMin;
    values.resize(kPoints, values.empty() ? 0.0 : values.back());
    chrom->values = std::move(values);
    chrom->pointCount = kPoints;
    return chrom;
}

// The inputs hold addresses of other members, so the object has to stay where it was built; moving
// it would leave them pointing at the old one.
struct GpcBench
{
    PolymerRun run;
    std::unique_ptr<Chrom2D> ri, visco;
    std::vector<std::unique_ptr<Chrom2D>> ls;
    Chan2DDerived viscoDefinition;
    std::vector<Chan2DDerived> lsDefinitions;
    LSCalibration::Calibration calibration;
    ProcMethGPC method;
    ProcGpc::Inputs inputs;

    GpcBench()
    {
        // 72,000 points enclose 71,999 intervals, so dividing by kPoints - 1 puts the last point
        // on endMin.
        run.intervalMin = (run.endMin - run.startMin) / (kPoints - 1);
        ri = benchChannel(run, "RI", run.concentrations());
        visco = benchChannel(run, "Visco", run.specificViscosities());
        viscoDefinition.name = "Viscometer";
        viscoDefinition.firstChannel = "Visco";
        viscoDefinition.combinationKind = 2;
        calibration.constant = 1.0;
        calibration.wavelengthNm = run.optics.wavelengthNm;
        calibration.solventIndex = run.optics.solventIndex;
        calibration.dndc = run.optics.dndc;
        // Each angle adds one entry to the channels, the definitions and both calibration lists,
        // so the same index means the same detector in all of them.
        for (double angle : kAnglesDeg) {
            ls.push_back(benchChannel(run, "LS", run.rayleighRatios(angle)));
            Chan2DDerived d;
            d.name = "LS";
            d.firstChannel = "LS";
            lsDefinitions.push_back(d);
            calibration.angles.push_back(angle);
            calibration.normalisations.push_back(1.0);
        }
        method.fitType = 1;
        method.coefficients = {run.calibration[0], run.calibration[1], 0, 0, 0, 0};
        method.dndc = run.optics.dndc;
        inputs.concentration = ri.get();
        inputs.startTime = 6.0;
        inputs.endTime = 17.0;
        inputs.injectedMassG = run.injectedMassG;
        inputs.flowMlPerMin = run.flowMlPerMin;
        inputs.viscometer = {&viscoDefinition, visco.get(), nullptr};
        // A second loop, because the addresses of the definitions are taken here: had
        // lsDefinitions still been growing, a push_back could have moved its elements and left
        // earlier pointers dangling.
        for (std::size_t a = 0; a < ls.size(); ++a)
            inputs.lightScattering.push_back({&lsDefinitions[a], ls[a].get(), kAnglesDeg[a]});
        inputs.lsCalibration = &calibration;
    }

    int process(ResultGPCV& result) const { return ProcGpc::Process(inputs, method, result); }
};

GpcBench& gpcBench()
{
    static GpcBench bench;
    return bench;
}

void BM_ProcessGpcInjection(benchmark::State& state)
{
    for (auto _ : state) {
        ResultGPCV result;
        if (gpcBench().process(result) != 0)
            state.SkipWithError("processing refused the injection");
        benchmark::DoNotOptimize(result.dists.mw);
    }
}
BENCHMARK(BM_ProcessGpcInjection)->Unit(benchmark::kMillisecond);

void summarise()
{
    std::vector<double> ms;
    ResultGPCV result;
    for (int i = 0; i < kRuns; ++i) {
        ResultGPCV each;
        const auto start = std::chrono::steady_clock::now();
        if (gpcBench().process(each) != 0)
            std::abort();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Keeps the latest result for the accuracy line below; the move happens after the time was
        // taken and isn't counted.
        result = std::move(each);
    }
    std::sort(ms.begin(), ms.end());
    // With 15 sorted times this is index 7, the true middle value.
    const double median = ms[ms.size() / 2];
    const PolymerRun& run = gpcBench().run;
    // The cast gives null when there is no light-scattering result of this type, and the LS Mw
    // figure is then printed as NAN.
    const auto* ls = dynamic_cast<const ResultLS*>(result.GetLsResult());
    benchgoals::report("process-gpc", median, benchgoals::format("5 x %d points", kPoints));
    std::printf("  Mn %+.2f %%, Mw %+.2f %%, LS Mw %+.2f %%, alpha %.3f (simulated %.3f)\n",
                100.0 * (result.dists.mn / run.mn() - 1.0), 100.0 * (result.dists.mw / run.mw() - 1.0),
                ls ? 100.0 * (ls->dists.mw / run.mw() - 1.0) : NAN, result.markHouwinkAlpha,
                run.markHouwink.alpha);
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {}, summarise);
}
