// What filling the review navigator costs: a sample set of 200 injections with four channels each is
// listed in the navigator (its queries, the sample, injection and channel nodes). Choosing the first
// injection, which the fill does too, loads its channels; that is outside this goal, so the bar is given
// no document. Making the database is outside the timing; the summary gives the median against its goal
// (bench/goals.txt).
#include "ReviewBenchLab.h"

#include <bench/common/BenchGoals.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <framework/ui/windows/CFrameWnd.h>
#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <review/views/TreeDBar.h>
#include <vector>

namespace {

constexpr int kInjections = 200;
constexpr int kInjectionsPerVial = 2;

struct NavigatorDatabase
{
    DemoLab lab{"chem"};
    quint32 setId = 0;

    NavigatorDatabase()
    {
        SampleSetDB set;
        set.name = "Navigator bench";
        if (set.Store() != 0)
            std::abort();
        setId = set.id;
        VialDB vial;
        for (int i = 0; i < kInjections; ++i) {
            if (i % kInjectionsPerVial == 0) {
                vial = VialDB();
                vial.sampleSetId = set.id;
                vial.sampleName = "Sample";
                vial.position.Format("%d", i / kInjectionsPerVial + 1);
                vial.sampleType = 1;
                if (vial.Store() != 0)
                    std::abort();
            }
            InjectionDB injection;
            injection.sampleSetId = set.id;
            injection.vialId = vial.id;
            injection.number = i % kInjectionsPerVial + 1;
            if (injection.Store() != 0)
                std::abort();
            for (const char* channel : {"UV 214", "UV 254", "UV 280", "RI"}) {
                Chrom2D chrom;
                chrom.injId = injection.id;
                chrom.sampleSetId = set.id;
                chrom.channel = channel;
                chrom.values.assign(10, 0.0);
                if (chrom.Store() != 0)
                    std::abort();
            }
        }
    }
};

NavigatorDatabase* database = nullptr;
std::vector<double> fillMs;

void BM_FillNavigator(benchmark::State& state)
{
    auto* frame = new CFrameWnd; // deletes itself with its window
    if (!frame->Create(nullptr, "Review", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)))
        std::abort();
    frame->EnableDocking(CBRS_ALIGN_ANY);
    TreeDBar navigator;
    if (!navigator.CreateFor(frame, nullptr))
        std::abort();
    const Ids ids{database->setId};
    for (auto _ : state) {
        navigator.Clear();
        const auto start = std::chrono::steady_clock::now();
        navigator.FillSampleSet(ids);
        fillMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (navigator.GetRowCount() != kInjections * 4)
            std::abort();
    }
    frame->DestroyWindow();
}
BENCHMARK(BM_FillNavigator)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return runReviewBenchmarks(
        argc, argv, {}, [] { database = new NavigatorDatabase; },
        [] { benchgoals::report("review.navigator", medianOf(fillMs)); });
}
