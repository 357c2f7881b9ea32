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
#include <review/views/TreeDBar.h>
#include <vector>

namespace {

constexpr int kInjections = 200;
constexpr int kInjectionsPerVial = 2;

struct NavigatorDatabase
{
    DemoLab lab{"chem"};
    quint32 setId;

    NavigatorDatabase() : setId(storeFourChannelSet("Navigator bench", kInjections, kInjectionsPerVial, 10))
    {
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
