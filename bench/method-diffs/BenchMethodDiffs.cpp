// How long the comparison of two stored versions of a processing method with 300 components and 200 timed
// events takes: the rows of the differences (both methods fetched by id, as the comparison window does),
// the switch to all fields, and a find-next from the top to the last row's item (a step through nearly
// every cell). Making the database is outside the timing.
#include <base/data/SqlConnection.h>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <bench/common/DemoLab.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <model/data/MethodDiffSearch.h>
#include <model/data/MethodDiffs.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>

namespace {

constexpr int kComponents = 300;
constexpr int kEvents = 200;

// Version 2 moves every tenth component and every fifth event: a realistic share of differing rows.
ProcMethParams methodParams(int version)
{
    ProcMethParams params;
    for (int i = 0; i < kComponents; ++i) {
        Component component;
        component.name = CString(QStringLiteral("Compound %1").arg(i + 1));
        component.retentionTime = 0.5 + i * 0.1 + (version == 2 && i % 10 == 0 ? 0.02 : 0.0);
        component.windowPercent = 5.0;
        params.components.push_back(component);
    }
    for (int i = 0; i < kEvents; ++i) {
        IntEvent event;
        event.kind = IntEvent::kInhibitOn;
        event.time = 0.25 + i * 0.15 + (version == 2 && i % 5 == 0 ? 0.01 : 0.0);
        event.value = i;
        params.intParam.events.push_back(event);
    }
    return params;
}

// The demonstration lab, logged on, with the two versions stored in its project.
struct Database
{
    DemoLab lab;
    quint32 firstId = 0;
    quint32 secondId = 0;

    Database()
    {
        ProcMeth method;
        method.SetName("Large");
        for (const int version : {1, 2}) {
            methodParams(version).Encode(method);
            if (method.Store("chem") != 0)
                std::abort();
            (version == 1 ? firstId : secondId) = method.GetId();
        }
        if (lab.context->Connection()->Commit() != 0)
            std::abort();
    }
};

Database& database()
{
    static Database db;
    return db;
}

void create(MethodDiffs& diffs, bool showAll)
{
    FieldDefs columns;
    if (diffs.CreateYourSelf(showAll, database().firstId, database().secondId, columns) != 0 ||
        diffs.Rows().empty())
        std::abort();
}

// A find-next from the top for the last row's item, which no row before that item's own holds.
MethodDiffSearch lastItemSearch(const MethodDiffs& diffs)
{
    MethodDiffSearch search;
    search.text = diffs.Rows().back().item;
    search.Restart();
    return search;
}

void createDifferences(benchmark::State& state)
{
    MethodDiffs diffs;
    for (auto _ : state)
        create(diffs, false);
}
BENCHMARK(createDifferences)->Unit(benchmark::kMillisecond);

void toggleToAllFields(benchmark::State& state)
{
    MethodDiffs diffs;
    for (auto _ : state)
        create(diffs, true);
}
BENCHMARK(toggleToAllFields)->Unit(benchmark::kMillisecond);

void findNextToTheLastItem(benchmark::State& state)
{
    MethodDiffs diffs;
    create(diffs, true);
    const MethodDiffSearch search = lastItemSearch(diffs);
    for (auto _ : state) {
        MethodDiffSearch step = search;
        benchmark::DoNotOptimize(step.Search(diffs));
    }
}
BENCHMARK(findNextToTheLastItem)->Unit(benchmark::kMicrosecond);

void summary()
{
    MethodDiffs diffs;
    std::printf("\n");
    // Each figure before its detail: the rows counted are the ones just timed.
    const double created = timing::medianMs(21, [&] { create(diffs, false); });
    benchgoals::report("method-diffs.create", created,
                       benchgoals::format("%zu differing rows", diffs.Rows().size()));
    const double toggled = timing::medianMs(21, [&] { create(diffs, true); });
    benchgoals::report("method-diffs.toggle", toggled,
                       benchgoals::format("%zu rows of all fields", diffs.Rows().size()));
    const MethodDiffSearch search = lastItemSearch(diffs);
    const double findNext = timing::medianMs(101, [&] {
        MethodDiffSearch step = search;
        if (!step.Search(diffs))
            std::abort();
    });
    benchgoals::report("method-diffs.find-next", findNext,
                       benchgoals::format("through %zu rows", diffs.Rows().size()));
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(
        argc, argv, [] { database(); },
        [] {
            summary();
            SqlConnection::SetCurrent(nullptr);
        });
}
